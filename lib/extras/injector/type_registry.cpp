/*
 * Narrows the process's table of types to the injector's own records by dynamic cast, and counts
 * changes to those records so that caches can notice them.
 */
#include "lib/extras/injector/type_registry.h"

#include <stdexcept>

namespace Morvane::Library::Reflection {

const TypeRecord* TypeRecord::FirstBase() const {
  return Bases().empty() ? nullptr : TypeRegistry::Find(Bases().front());
}

void TypeRecord::Changed() { ++TypeRegistry::generation_; }

const TypeRecord* TypeRegistry::Find(std::type_index type) {
  // An entry that is no TypeRecord gives null here, whereas Stored throws for it.
  return dynamic_cast<const TypeRecord*>(Framework::Helpers::TypeRegistry::Find(type));
}

TypeRecord& TypeRegistry::Stored(Framework::Helpers::TypeInfo& entry) {
  auto* record = dynamic_cast<TypeRecord*>(&entry);
  if (record == nullptr) {
    throw std::logic_error(entry.FullName() + " is registered as a plain type, without what the injector needs");
  }
  return *record;
}

}  // namespace Morvane::Library::Reflection
