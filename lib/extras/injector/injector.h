#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lib/extras/injector/type_registry.h"

// Marks a field the injector fills.
struct PushAttribute {
  using Base = void;
};

// The process-wide locator of shared instances: one instance per type, made on first
// demand with the type's parameterless constructor, and the filling of fields marked
// with PushAttribute. Types, their bases and their fields are known through the
// registration table (Morvane::Library::Reflection::TypeRegistry). Instances are shared
// pointers, so one still held by a filled field outlives ClearCache instead of dangling.
class Injector {
 public:
  struct Entry {
    std::shared_ptr<void> object;  // none while the type is being made
    std::type_index runtimeType{typeid(void)};
    void* self = nullptr;  // the object as its run-time type
  };

  Injector() = delete;

  template <class T>
  static std::shared_ptr<T> Resolve() {
    Morvane::Library::Reflection::TypeRegistry::Register<T>();
    return std::static_pointer_cast<T>(Resolve(typeid(T)));
  }
  static std::shared_ptr<void> Resolve(std::type_index type);

  // Fills the marked fields of the target's run-time type; a run-time type that was not
  // registered itself is filled as the registered static type it is reached through, and
  // a target known by neither fails with an invalid-operation error.
  template <class T>
  static void PushObject(T* target) {
    const auto [type, self] = Known(target);
    PushObject(type, self);
  }
  static void PushObject(std::type_index runtimeType, void* self);
  template <class T>
  static void PushToInjector(T* target) {
    PushObject(target);
  }

  // Makes `newComponent` the shared T and re-points the fields declared exactly as T in
  // every registered instance.
  template <class T>
  static void ReplaceComponent(std::shared_ptr<T> newComponent) {
    Morvane::Library::Reflection::TypeRegistry::Register<T>();
    Entry entry;
    entry.object = std::static_pointer_cast<void>(newComponent);
    std::tie(entry.runtimeType, entry.self) = Known(newComponent.get());
    ReplaceComponent(typeid(T), std::move(entry));
  }

  // Disposes the shared instances nobody else holds, then forgets every instance and
  // every cached field list.
  static void ClearCache();

  static const std::unordered_map<std::type_index, Entry>& Components() { return State().components; }

 private:
  // Copies of what the records say, so registering again never leaves one dangling.
  struct CachedField {
    Morvane::Library::Reflection::FieldRecord field;
    std::vector<std::function<void*(void*)>> upcasts;  // from the run-time type to the declaring class
  };
  struct InjectorState {
    std::unordered_map<std::type_index, Entry> components;
    std::unordered_map<std::type_index, std::vector<CachedField>> cachedFields;
    uint64_t cachedGeneration = 0;  // of the records the cached fields were read from
    std::vector<CachedField> injectFieldsBuffer;
  };

  // The registered type an object is known as, and the object as that type.
  template <class T>
  static std::pair<std::type_index, void*> Known(T* target) {
    if constexpr (std::is_polymorphic_v<T>) {
      const std::type_index runtimeType = typeid(*target);
      if (Morvane::Library::Reflection::TypeRegistry::Find(runtimeType) != nullptr) {
        return {runtimeType, dynamic_cast<void*>(target)};
      }
    }
    return {typeid(T), static_cast<void*>(target)};
  }

  static InjectorState& State();
  static const std::vector<CachedField>& GetFields(std::type_index type);
  static void ReplaceComponent(std::type_index type, Entry entry);
  static void* ToDeclaring(const CachedField& field, void* self);
};

template <class T>
void PushToInjector(T* target) {
  Injector::PushObject(target);
}
