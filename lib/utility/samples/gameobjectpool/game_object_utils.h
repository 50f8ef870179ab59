#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "host/render/animation_clip.h"
#include "host/scene/component.h"
#include "host/scene/scene_object.h"

namespace Kovra::Examples::x3278 {

// Scene-object helpers that tolerate missing objects: a null or destroyed object (or
// component) is passed over.
class GameObjectUtils {
 public:
  static void DestroyChildren(host::SceneObject* object, bool removeFromParent = false);
  template <std::derived_from<host::Component> C>
  static void DestroyChildren(C* component, bool removeFromParent = false) {
    if (Live(component)) DestroyChildren(&component->Object(), removeFromParent);
  }
  static void DestroyChildrenImmediately(host::SceneObject& object);
  static void SetActiveIfExists(host::SceneObject* object, bool active);
  template <std::derived_from<host::Component> C>
  static void SetActiveIfExists(C* component, bool active) {
    if (Live(component)) SetActiveIfExists(&component->Object(), active);
  }
  static void SetAllActive(bool active, const std::vector<host::SceneObject*>* objects);
  template <std::derived_from<host::Component> C>
  static void SetAllActive(bool active, const std::vector<C*>* components) {
    if (components == nullptr) return;
    for (C* component : *components) SetActiveIfExists(component, active);
  }
  // Deferred to the end of the frame; null is passed over.
  static void Destroy(host::SceneObject* object);
  static void Destroy(host::Component* component);
  // Plays the clip on the first animator of the object or its active descendants, giving
  // the animator a state of the clip's name when it has none; no animator: nothing.
  static void FindAndPlayAnimation(host::SceneObject& object, const host::AnimationClipPtr& clip);
  static std::string GetHierarchicalPath(const host::SceneObject& object);

 private:
  static bool Live(const host::Component* component) {
    return component != nullptr && !component->IsBeingDestroyed() && !component->Object().IsBeingDestroyed();
  }
};

}  // namespace Kovra::Examples::x3278
