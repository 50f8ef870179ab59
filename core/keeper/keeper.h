#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/util/type_name.h"
#include "host/scene/life.h"

namespace Morvane::Library::Keeper {

// A registry of objects by type: a publisher pushes itself under its own class, readers
// fetch it at once (Get) or as soon as it is published (GetAsync). The key is the type
// named by the push, never a base class. Entries of tracked objects are weak: once the
// published object is destroyed it reads as absent, and a new publisher may take its
// place, so no reader is handed a dangling object.
class Keeper {
 public:
  Keeper() = delete;

  template <class T>
  static void Push(T* element) {
    PushErased(typeid(T), element, LifeOf(element), SimpleTypeName<T>());
  }

  // Publishes the element under an interface it implements, so that a lower layer can
  // fetch a higher one's service by the interface it owns. The entry is as weak as one
  // pushed under the element's own class.
  template <class Published, class T>
  static void PushAs(T* element) {
    static_assert(std::is_base_of_v<Published, T>, "the element must implement what it is published as");
    PushErased(typeid(Published), static_cast<Published*>(element), LifeOf(element),
               SimpleTypeName<Published>());
  }

  template <class T>
  static void KeeperPush(T* target) {
    Push<T>(target);
  }

  // The published object, or null with a warning.
  template <class T>
  static T* Get() {
    return static_cast<T*>(GetErased(typeid(T), SimpleTypeName<T>()));
  }

  // Calls OnGetted with the object now, or within the later Push of T. A callback whose
  // owner has died by then is dropped; one for a type never published never runs.
  template <class T>
  static void GetAsync(std::function<void(T*)> OnGetted, host::LifeHandle owner = {}) {
    RegisterCallback(
        typeid(T),
        [callback = std::move(OnGetted)](void* instance) { callback(static_cast<T*>(instance)); },
        owner);
  }

 private:
  using ErasedCallback = std::function<void(void*)>;

  template <class T>
  static host::LifeHandle LifeOf(T* element) {
    if constexpr (std::is_base_of_v<host::Tracked, T>) {
      return element != nullptr ? element->Life() : host::LifeHandle{};
    } else {
      return {};
    }
  }

  static void PushErased(std::type_index type, void* element, host::LifeHandle life,
                         const std::string& name);
  static void* GetErased(std::type_index type, const std::string& name);
  static void RegisterCallback(std::type_index type, ErasedCallback callback,
                               host::LifeHandle owner);
  static void DispatchCallbacks(void* grabbedInstance, std::type_index type);
};

}  // namespace Morvane::Library::Keeper
