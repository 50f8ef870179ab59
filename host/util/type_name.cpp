/*
 * Makes compiler-mangled names readable through the C++ ABI and reshapes qualified names as plain
 * text.
 */
#include "host/util/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace host {

std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so std::free must release it.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

std::string DemangledName(const std::type_info& type) { return Demangle(type.name()); }

std::string SimpleName(std::string_view fullName) {
  // Searching backwards from the first '<' ignores qualifiers inside the arguments: "A::B<C::D>"
  // gives "B<C::D>". Without a '<' the search covers the whole name.
  const size_t argumentsStart = fullName.find('<');
  const size_t lastQualifier = fullName.rfind("::", argumentsStart);
  if (lastQualifier == std::string_view::npos) return std::string(fullName);
  return std::string(fullName.substr(lastQualifier + 2));
}

std::string DottedName(std::string_view name) {
  std::string dotted;
  dotted.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, 2, "::") == 0) {
      dotted += '.';
      ++i;
    } else {
      dotted += name[i];
    }
  }
  return dotted;
}

}  // namespace host
