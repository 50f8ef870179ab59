#pragma once

#include <type_traits>

#include "host/scene/life.h"

namespace host {

class SceneObject;
class Transform;

// Weak handle to a tracked object of type T. A destroyed target reads as none, the way
// game code expects a destroyed component to compare equal to "nothing".
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object != nullptr ? Base(object)->Life() : LifeHandle{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    Tracked* object = handle_.Get();
    return object != nullptr ? static_cast<T*>(object) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }
  LifeHandle Handle() const { return handle_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  static const Tracked* Base(const T* object) { return object; }
  LifeHandle handle_;
};

// A transform lives and dies with its scene object, so its handle is the object's: a
// transform whose object was destroyed reads as none.
template <>
class Ref<Transform> {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(Transform* transform);

  Transform* Get() const;
  Transform* operator->() const { return Get(); }
  Transform& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }
  LifeHandle Handle() const { return object_.Handle(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  Ref<SceneObject> object_;
};

}  // namespace host
