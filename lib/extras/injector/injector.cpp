/*
 * Makes and keeps the shared instances and fills marked fields, all from one static state that
 * takes no lock. Resolve answers from the component table and calls the type record's create on a
 * miss. PushObject takes the field list that GetFields builds along the chain of first bases and
 * resolves each declared type. ReplaceComponent swaps a table entry and rewrites matching fields
 * of the instances there.
 */
#include "lib/extras/injector/injector.h"

#include <stdexcept>

#include "host/errors/exceptions.h"

using Morvane::Library::Reflection::TypeRecord;
using Morvane::Library::Reflection::TypeRegistry;

Injector::InjectorState& Injector::State() {
  static InjectorState state;
  return state;
}

std::shared_ptr<void> Injector::Resolve(std::type_index type) {
  InjectorState& state = State();
  const TypeRecord* record = TypeRegistry::Find(type);
  if (auto it = state.components.find(type); it != state.components.end()) {
    if (!it->second.object) {
      throw std::runtime_error("Cyclic dependency detected in " + (record != nullptr ? record->FullName() : type.name()));
    }
    return it->second.object;
  }
  if (record == nullptr || !record->create) {
    throw System::MissingMethodException("No parameterless constructor defined for type '" +
                                         (record != nullptr ? record->FullName() : std::string(type.name())) + "'.");
  }
  // Has to be in the table before create runs: if A's constructor resolves B and B's resolves A,
  // the second request for A finds this empty entry and throws instead of recursing without end.
  state.components.emplace(type, Entry{nullptr, type, nullptr});  // the placeholder
  // A constructor that fails takes its placeholder with it, so a later resolution tries
  // again instead of reporting a cycle that is not there.
  struct PlaceholderGuard {
    InjectorState& state;
    std::type_index type;
    bool made = false;
    ~PlaceholderGuard() {
      if (!made) state.components.erase(type);
    }
  } guard{state, type};
  std::shared_ptr<void> made = record->create();
  Entry& entry = state.components.at(type);
  entry.object = made;
  entry.self = made.get();
  guard.made = true;
  return made;
}

// Each conversion expects the pointer the one before it returned. For a field of A reached from C
// through B the steps are C to B, then B to A; a field of C itself needs none.
void* Injector::ToDeclaring(const CachedField& field, void* self) {
  for (const auto& upcast : field.upcasts) self = upcast(self);
  return self;
}

const std::vector<Injector::CachedField>& Injector::GetFields(std::type_index type) {
  InjectorState& state = State();
  if (state.cachedGeneration != TypeRegistry::Generation()) {
    // A record changed since the cache was filled: what was read from it may be stale.
    state.cachedFields.clear();
    state.cachedGeneration = TypeRegistry::Generation();
  }
  if (auto it = state.cachedFields.find(type); it != state.cachedFields.end()) return it->second;
  std::vector<CachedField>& buffer = state.injectFieldsBuffer;
  buffer.clear();
  std::vector<std::function<void*(void*)>> path;
  for (const TypeRecord* record = TypeRegistry::Find(type); record != nullptr;) {
    for (const auto& field : record->fields) {
      // The path is copied as it stands now: empty for the type's own fields, one step for those
      // of its first base.
      if (field.attributes.Has(typeid(PushAttribute))) buffer.push_back(CachedField{field, path});
    }
    if (record->upcasts.empty()) break;
    // AddBase appends a base and its conversion together, so the front conversion belongs to the
    // base that FirstBase looks up. Further bases are not searched.
    path.push_back(record->upcasts.front());
    record = record->FirstBase();
  }
  auto [it, added] = state.cachedFields.emplace(type, buffer);
  buffer.clear();
  return it->second;
}

void Injector::PushObject(std::type_index runtimeType, void* self) {
  if (TypeRegistry::Find(runtimeType) == nullptr) {
    throw System::InvalidOperationException(std::string("The type '") + runtimeType.name() +
                                            "' is not registered with the injector.");
  }
  // Copied: resolving may register new types and so refill the field cache.
  const std::vector<CachedField> fields = GetFields(runtimeType);
  for (const CachedField& field : fields) {
    // When this throws, the fields before this one stay filled.
    std::shared_ptr<void> value = Resolve(field.field.declaredType);
    field.field.set(ToDeclaring(field, self), value);
  }
}

void Injector::ReplaceComponent(std::type_index type, Entry entry) {
  InjectorState& state = State();
  std::shared_ptr<void> value = entry.object;
  state.components.insert_or_assign(type, std::move(entry));
  for (auto& [key, registered] : state.components) {
    if (!registered.object) continue;
    for (const CachedField& field : GetFields(registered.runtimeType)) {
      if (field.field.declaredType == type) field.field.set(ToDeclaring(field, registered.self), value);
    }
  }
}

void Injector::ClearCache() {
  InjectorState& state = State();
  for (auto& [type, entry] : state.components) {
    // A count of one means the table is the sole owner. An instance also held by a field, even a
    // field of another component, is not disposed.
    if (!entry.object || entry.object.use_count() != 1) continue;
    const TypeRecord* record = TypeRegistry::Find(entry.runtimeType);
    if (record != nullptr && record->dispose) record->dispose(entry.self);
  }
  state.cachedFields.clear();
  state.components.clear();
}
