#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/log/log.h"
#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/render/box_collider.h"
#include "host/render/clip_animator.h"
#include "host/render/material.h"
#include "host/render/renderer.h"
#include "host/scene/component.h"
#include "host/scene/object_template.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "lib/utility/general/objects/type_name.h"

// Helpers over the host's scene graph; main thread only. "Kind T" lookups accept T and
// types derived from it, in attachment order; a miss answers null.
namespace Kovra::Extensions {

namespace detail {
// This object, then its descendants depth first, inactive ones included.
template <class F>
void VisitSubtree(host::SceneObject& object, F&& visit) {
  visit(object);
  for (size_t i = 0; i < object.ChildCount(); ++i) VisitSubtree(object.Child(i), visit);
}
template <class T>
T* InParents(host::SceneObject* object) {
  for (; object != nullptr; object = object->Parent()) {
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}
// A child by name, or by a "/" path of names.
host::SceneObject* ChildByPath(const host::SceneObject& object, std::string_view path);
// Calls f(SceneObject&) for each child the object has now, in order. f may destroy any of
// them, the object itself or its parent: a child gone meanwhile is skipped, and the walk
// stops once the object is gone.
void ForEachChild(host::SceneObject& object, const std::function<void(host::SceneObject&)>& f);
}  // namespace detail

namespace ExtensionMethods {
template <class T>
T& GetOrAddComponent(host::SceneObject& object) {
  if (T* found = object.GetComponent<T>()) return *found;
  return object.AddComponent<T>();
}
// The first of the object's own components implementing the interface T.
template <class T>
T* GetComponentWithInterface(const host::SceneObject& object) {
  return object.GetComponent<T>();
}
template <class T>
T* GetComponentWithInterface(const host::Component& component) {
  return GetComponentWithInterface<T>(component.Object());
}
template <class T>
std::vector<T*> GetComponentsWithInterface(const host::SceneObject& object) {
  return object.GetComponents<T>();
}
template <class T>
std::vector<T*> GetComponentsWithInterface(const host::Component& component) {
  return GetComponentsWithInterface<T>(component.Object());
}
template <class T>
std::vector<T*> GetComponentsInChildrenRecursive(host::SceneObject& object) {
  std::vector<T*> found;
  object.GetComponentsInChildren(found, true);
  return found;
}
inline std::vector<host::Component*> GetAllComponentsInChildrenRecursive(host::SceneObject& object) {
  return GetComponentsInChildrenRecursive<host::Component>(object);
}
template <class T>
T* GetComponentInParentDontCheckSelf(const host::SceneObject& object) {
  return detail::InParents<T>(object.Parent());
}
template <class T>
T* GetComponentInParentDontCheckSelf(const host::Component& behaviour) {
  return GetComponentInParentDontCheckSelf<T>(behaviour.Object());
}
void SetLayerRecursive(host::SceneObject& thisObject, int layer);
// Returns the undo, or an empty function when no renderer qualified.
std::function<void()> SetAlphaRecursive(host::SceneObject& thisObject, float alpha);
std::function<void()> SetColorRecursive(host::SceneObject& thisObject, host::Color color);
// A copy of obj at this world placement, named name, under parent with that placement kept.
host::SceneObject& InstantiateAndParent(const host::ObjectTemplate& obj, host::Vec3 pos, host::Quat rot,
                                        host::Transform& parent, std::string name);
host::SceneObject& InstantiateChild(host::Transform& trans, const host::ObjectTemplate& obj, host::Vec3 pos,
                                    host::Quat rot, std::string name);
// At trans's world placement, named like the template itself.
host::SceneObject& InstantiateChild(host::Transform& trans, const host::ObjectTemplate& obj);
}  // namespace ExtensionMethods

namespace SceneObjectExtension {
template <class T>
T& GetOrAddComponent(host::SceneObject& object) {
  return ExtensionMethods::GetOrAddComponent<T>(object);
}
template <class T>
T* GetComponentInParents(host::SceneObject& object) {
  return detail::InParents<T>(&object);
}
template <class T>
T* GetComponentInParents(const host::Component& component) {
  return detail::InParents<T>(&component.Object());
}
template <class T>
T* GetComponentInParents(const host::Transform& transform) {
  return detail::InParents<T>(&transform.Object());
}
host::SceneObject& GetRootParent(host::SceneObject& object);
host::SceneObject& GetRootParent(const host::Transform& transform);
// Climbs while the parent is on the given layer.
host::SceneObject& GetRootParentWithLayer(host::SceneObject& self, int layer);
// The object itself or the first descendant of that name, inactive ones included.
host::Transform* FindChild(host::SceneObject& self, std::string_view name);
// The component's own object when the name matches; otherwise the name (or "/" path)
// looked up below each child in turn, so a direct child of that name is not found.
host::Transform* FindChild(const host::Component& o, std::string_view name);
// Active objects of the scene on that layer, in scene order; nothing when there is none.
std::optional<std::vector<host::SceneObject*>> FindSceneObjectsWithLayer(int layer);
host::SceneObject* FindSceneObjectWithLayer(int layer);
std::optional<std::vector<host::Collider*>> FindCollidersWithLayer(int layer);
host::Collider* FindColliderWithLayer(int layer);
// The editor-visibility flags of the object and of every descendant.
void SetHideFlagsRecusive(host::SceneObject& o, uint32_t hideFlags);
// True when the transform mirrors space (a zero scale axis counts too).
bool ChangesHandedness(const host::Transform& transform);
// Every state jumps to its clip's end and that pose is applied, then the animator stops;
// PlayAnimation then plays the named state. A missing animator changes nothing; without
// one given, the first on o or its active descendants is taken. A track or an end event
// that destroys the animator ends the helper there.
void PlayAnimation(host::SceneObject& o, std::string_view name, host::ClipAnimator* animation);
void PlayAnimation(host::SceneObject& o, std::string_view name);
void ResetAnimation(host::SceneObject& o, host::ClipAnimator* animation);
void ResetAnimation(host::SceneObject& o);
}  // namespace SceneObjectExtension

namespace SceneObjectExtensions {
// A direct child whose name matches ignoring case.
host::SceneObject* FindChildByName(host::SceneObject& target, std::string_view n);
void SetActiveInChildren(host::SceneObject& parent, bool state);
// The object of the nearest collider hit by a ray from the main camera through the
// screen point, or null.
host::SceneObject* PickObject(host::Vec2 screenPos);
// A copy of g under target, world placement kept, with the host's name for copies; by
// default at target's world position, unrotated.
host::SceneObject& InstantiateAsChild(host::SceneObject& target, const host::ObjectTemplate& g, host::Vec3 pos,
                                      host::Quat rot);
host::SceneObject& InstantiateAsChild(host::SceneObject& target, const host::ObjectTemplate& g, host::Vec3 pos);
host::SceneObject& InstantiateAsChild(host::SceneObject& target, const host::ObjectTemplate& g);
}  // namespace SceneObjectExtensions

namespace MaterialExtensions {
// Every shared material of the renderers, each once (a material is one object, however
// many slots hold it), in name order; materials of equal names keep the order of their
// first slots. Null renderers and empty slots give nothing.
std::vector<host::MaterialPtr> GetSortedListOfSharedMaterials(const std::vector<host::Renderer*>& renderers);
}  // namespace MaterialExtensions

class SceneObjectUtils {
 public:
  SceneObjectUtils() = default;
  template <class T>
  static T* SearchInParent(const host::Transform* root) {
    return root == nullptr ? nullptr : detail::InParents<T>(&root->Object());
  }
};

namespace General::GeneralExtensions {
template <class T>
T& AddOrGetComponent(host::SceneObject& object) {
  return ExtensionMethods::GetOrAddComponent<T>(object);
}
template <class T>
T& AddOrGetComponent(const host::Component& behaviour) {
  return ExtensionMethods::GetOrAddComponent<T>(behaviour.Object());
}
template <class T>
bool HasComponent(const host::SceneObject& object) {
  return object.GetComponent<T>() != nullptr;
}
template <class T>
bool HasComponent(const host::Component& behaviour) {
  return HasComponent<T>(behaviour.Object());
}
// A strict ancestor.
bool IsParentOf(const host::Transform& thisTransform, const host::Transform& otherTransform);
host::Transform& AddChild(host::Transform& parentTransform, std::string name);
void DestroyChildrenImmediate(host::Transform& parentTransform);
}  // namespace General::GeneralExtensions

namespace MonoExtensions {
// The host's copy of the template in the current scene: a root named with the host's name
// for copies, placed where the template places it.
host::SceneObject& Clone(const host::ObjectTemplate& obj);
// count such copies, in the order made; none for a count below 1.
std::vector<host::SceneObject*> Clone(const host::ObjectTemplate& obj, int count);
template <class T>
T* GetRequiredComponent(const host::Component& behaviour) {
  return behaviour.Object().GetComponent<T>();
}
template <class T>
T* GetSafeComponent(const host::SceneObject& object) {
  T* found = object.GetComponent<T>();
  if (found == nullptr) {
    host::Log::Info("Expected to find component of type " + Kovra::Extensions::detail::ShortTypeName(typeid(T)) + " but found none",
                    object.Name());
  }
  return found;
}
template <class T>
T* GetInterfaceComponent(const host::Component& behaviour) {
  return behaviour.Object().GetComponent<T>();
}
host::SceneObject* FindChild(const host::Component& component, std::string_view childName);
host::SceneObject* FindChild(const host::Component& component, std::string_view childName, bool recursive);
host::SceneObject* FindChildRecursively(host::Transform& target, std::string_view childName);
}  // namespace MonoExtensions

}  // namespace Kovra::Extensions
