#include "core/util/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Morvane::Library {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

std::string SimpleName(const std::string& fullName) {
  // Only the qualifiers before any template argument list belong to the type itself.
  const size_t argumentsStart = fullName.find('<');
  const size_t lastQualifier = fullName.rfind("::", argumentsStart);
  if (lastQualifier == std::string::npos) return fullName;
  return fullName.substr(lastQualifier + 2);
}

}  // namespace Morvane::Library
