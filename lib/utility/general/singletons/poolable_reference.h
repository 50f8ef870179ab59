#pragma once

#include "host/log/log.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"

namespace Kovra::Utils::X32556 {

// The mark the object pool puts on a pooled scene object: how often the pool has made or
// handed out the object, and whether it rests in the pool now.
class PoolableObject : public host::Component {
 public:
  int UsageCount() const { return usageCount_; }
  bool IsAvailableForPooling() const { return availableForPooling_; }

  // The pool's side: a hand-out raises the count and takes the object out of the pool.
  void MarkHandedOut() {
    ++usageCount_;
    availableForPooling_ = false;
  }
  void MarkReturned() { availableForPooling_ = true; }

 private:
  int usageCount_ = 1;
  bool availableForPooling_ = false;
};

// A reference to a component of a pooled object that goes empty once the pool took the
// object back or handed it out again.
template <class T>
class PoolableReference {
 public:
  PoolableReference() { Reset(); }
  explicit PoolableReference(T* component) { Set(component); }

  void Reset() {
    _pooledObj = nullptr;
    _initialUsageCount = 0;
    _objComponent = nullptr;
  }

  void Set(T* component) { Set(component, false); }

  void Set(T* component, bool allowNonePoolable) {
    const host::Ref<T> live(component);
    if (!live) {
      Reset();
      return;
    }
    _objComponent = live;
    _pooledObj = component->Object().template GetComponent<PoolableObject>();
    if (PoolableObject* pooled = _pooledObj.Get()) {
      _initialUsageCount = pooled->UsageCount();
    } else if (allowNonePoolable) {
      _initialUsageCount = 0;
    } else {
      host::Log::Error("Object for PoolableReference must be poolable");
    }
  }

  T* Get() {
    T* component = _objComponent.Get();
    if (component == nullptr) return nullptr;
    PoolableObject* pooled = _pooledObj.Get();
    if (pooled == nullptr) return component;
    if (pooled->UsageCount() == _initialUsageCount && !pooled->IsAvailableForPooling()) return component;
    _objComponent = nullptr;
    _pooledObj = nullptr;
    return nullptr;
  }

 private:
  host::Ref<PoolableObject> _pooledObj;
  int _initialUsageCount = 0;
  host::Ref<T> _objComponent;
};

}  // namespace Kovra::Utils::X32556
