#include "lib/utility/runtime/components/type_names.h"

#include <cxxabi.h>

#include <cstdlib>

#include "host/scene/component.h"

namespace Kovra::Utils::G7782 {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  return name;
}

std::string SimpleTypeName(const std::type_info& type) {
  std::string name = FullTypeName(type);
  // Template arguments may hold "::" of their own; the simple name ends before them.
  const size_t templateStart = name.find('<');
  const size_t separator = name.rfind("::", templateStart);
  return separator == std::string::npos ? name : name.substr(separator + 2);
}

std::string ComponentText(const host::Component& component) {
  return component.Object().Name() + " (" + FullTypeName(typeid(component)) + ")";
}

}  // namespace Kovra::Utils::G7782
