#include "lib/extras/injector/type_registry.h"

#include "lib/extras/scene_helpers/scene_helpers.h"

namespace Morvane::Library::Reflection {

std::string TypeRegistry::DottedName(const std::string& name) { return Extensions::DottedTypeName(name); }

std::unordered_map<std::type_index, TypeRecord>& TypeRegistry::Table() {
  static std::unordered_map<std::type_index, TypeRecord> table;
  return table;
}

}  // namespace Morvane::Library::Reflection
