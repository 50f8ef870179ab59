#include "lib/utility/general/singletons/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Kovra::Utils::X32556 {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  std::string dotted;
  dotted.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      dotted += '.';
      ++i;
    } else {
      dotted += name[i];
    }
  }
  return dotted;
}

std::string ShortTypeName(const std::type_info& type) {
  const std::string full = FullTypeName(type);
  // Template arguments may hold dots of their own; the short name ends before them.
  const size_t open = full.find('<');
  const size_t dot = full.rfind('.', open == std::string::npos ? std::string::npos : open);
  return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace Kovra::Utils::X32556
