#pragma once

#include <memory>
#include <string>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"

namespace Framework::Helpers {

// One shared T, made on the first read of Instance. The first read belongs on one thread.
template <class T>
class LazySingleton {
 public:
  static T& Instance() {
    std::unique_ptr<T>& slot = Slot();
    if (!slot) slot.reset(new T());
    return *slot;
  }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

// One shared T, made once when the class is first used.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }
};

// A shared T that exists only between Instantiate and Release; Release leaves the object
// to whoever else still holds it.
template <class T>
class StrictSingleton {
 public:
  static std::shared_ptr<T> Instance() { return Slot(); }
  static std::shared_ptr<T> Instantiate() {
    std::shared_ptr<T>& slot = Slot();
    if (!slot) slot = std::make_shared<T>();
    return slot;
  }
  static void Release() { Slot().reset(); }

 private:
  static std::shared_ptr<T>& Slot() {
    static std::shared_ptr<T> instance;
    return instance;
  }
};

namespace singleton_detail {
// A destroyed component, or one on its way out, leaves the slot empty.
template <class T>
T* Live(const host::Ref<T>& slot) {
  T* component = slot.Get();
  return component != nullptr && !component->IsBeingDestroyed() ? component : nullptr;
}
}  // namespace singleton_detail

// The scene's component of type T, found by a search whenever the slot is empty. It never
// makes one.
template <class T>
class MonoSingleton : public host::Component {
 public:
  static T* Instance() {
    host::Ref<T>& slot = Slot();
    if (singleton_detail::Live(slot) == nullptr) {
      host::Engine* engine = host::Engine::TryCurrent();
      slot = engine == nullptr ? nullptr : engine->GetScene().template FindFirstActive<T>();
    }
    return singleton_detail::Live(slot);
  }

 private:
  static host::Ref<T>& Slot() {
    static host::Ref<T> instance;
    return instance;
  }
};

// The first component of type T created wins; any later one while it lives is destroyed
// with its scene object. A T that overrides OnCreate calls this one first.
template <class T>
class StrictMonoSingleton : public host::Component {
 public:
  static T* Instance() { return singleton_detail::Live(Slot()); }

 protected:
  void OnCreate() override {
    T* self = static_cast<T*>(this);
    T* current = Instance();
    if (current == nullptr) {
      Slot() = self;
      return;
    }
    if (current == self) return;
    host::Log::Error("Destroying duplicate instance of " + current->Object().Name());
    GetScene().Destroy(Object());
  }

 private:
  static host::Ref<T>& Slot() {
    static host::Ref<T> instance;
    return instance;
  }
};

}  // namespace Framework::Helpers
