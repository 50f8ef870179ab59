#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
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

  template <class T>
  static void PushObject(T* target) {
    if constexpr (std::is_polymorphic_v<T>) {
      PushObject(typeid(*target), dynamic_cast<void*>(target));
    } else {
      PushObject(typeid(T), static_cast<void*>(target));
    }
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
    if constexpr (std::is_polymorphic_v<T>) {
      entry.runtimeType = typeid(*newComponent);
      entry.self = dynamic_cast<void*>(newComponent.get());
    } else {
      entry.runtimeType = typeid(T);
      entry.self = newComponent.get();
    }
    ReplaceComponent(typeid(T), std::move(entry));
  }

  // Disposes the shared instances nobody else holds, then forgets every instance and
  // every cached field list.
  static void ClearCache();

  static const std::unordered_map<std::type_index, Entry>& Components() { return State().components; }

 private:
  struct CachedField {
    const Morvane::Library::Reflection::FieldRecord* field;
    std::vector<const std::function<void*(void*)>*> upcasts;  // from the run-time type to the declaring class
  };
  struct InjectorState {
    std::unordered_map<std::type_index, Entry> components;
    std::unordered_map<std::type_index, std::vector<CachedField>> cachedFields;
    std::vector<CachedField> injectFieldsBuffer;
  };

  static InjectorState& State();
  static const std::vector<CachedField>& GetFields(std::type_index type);
  static void ReplaceComponent(std::type_index type, Entry entry);
  static void* ToDeclaring(const CachedField& field, void* self);
};

template <class T>
void PushToInjector(T* target) {
  Injector::PushObject(target);
}
