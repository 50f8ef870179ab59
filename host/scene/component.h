#pragma once

#include <cstdint>
#include <string>

#include "host/scene/component_type.h"
#include "host/scene/life.h"

namespace host {

class SceneObject;
class Transform;
class Scene;

// Base of everything the scene runs. The hooks are called by the scene in a fixed
// order: OnCreate inside AddComponent (or when an inactive object first becomes
// active), OnEnable, OnStart before the component's first frame, then every frame
// OnFixedStep (50 Hz), OnUpdate and OnLateUpdate, and OnDisable / OnDestroy on the way
// out. A component that does not override a per-frame hook costs nothing after its
// first frame: the default implementation takes the component off that list. A class
// that declares `using RollKind = Kind;` is kept on the scene's roll of that kind from
// just before its OnEnable to just before its OnDisable (see Scene::ForEachEnrolled).
class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // True from the call to Destroy until the component is gone at the end of the frame.
  bool IsBeingDestroyed() const { return destroyPending_; }

  // This component as a T, or null when it is not one: what dynamic_cast gives, without
  // its cost after the first ask for a T about this component's class.
  template <class T>
  T* As() {
    return type_ != nullptr ? type_->Cast<T>(*this) : dynamic_cast<T*>(this);
  }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() { wants_ &= ~kWantsUpdate; }
  virtual void OnFixedStep() { wants_ &= ~kWantsFixedStep; }
  virtual void OnLateUpdate() { wants_ &= ~kWantsLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class SceneObject;
  friend class Scene;

  static constexpr uint8_t kWantsUpdate = 1;
  static constexpr uint8_t kWantsFixedStep = 2;
  static constexpr uint8_t kWantsLateUpdate = 4;

  SceneObject* object_ = nullptr;
  ComponentType* type_ = nullptr;  // set when added to an object
  bool enabled_ = true;
  bool created_ = false;      // OnCreate has run
  bool started_ = false;      // OnStart has run
  bool live_ = false;         // between a matching OnEnable and OnDisable
  bool queuedForStart_ = false;
  bool destroyPending_ = false;
  uint8_t wants_ = kWantsUpdate | kWantsFixedStep | kWantsLateUpdate;
  uint32_t rollSlot_ = 0;    // where it sits on its roll while live
  uint32_t sceneOrder_ = 0;  // see Scene::SceneOrderOf
};

}  // namespace host

// The lookup templates above are defined with SceneObject; including it here means any
// file that can name a Component can also instantiate its lookups.
#include "host/scene/scene_object.h"
