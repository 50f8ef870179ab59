#include "lib/utility/general/singletons/type_name.h"

#include "lib/utility/runtime/components/type_names.h"

namespace Kovra::Utils::X32556 {

std::string FullTypeName(const std::type_info& type) {
  const std::string name = G7782::FullTypeName(type);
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

std::string ShortTypeName(const std::type_info& type) { return G7782::SimpleTypeName(type); }

}  // namespace Kovra::Utils::X32556
