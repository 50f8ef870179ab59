/*
 * Provides scene helpers for searching, recolouring, copying, animating and picking objects, and
 * for listing materials. Whole-subtree work goes through detail::VisitSubtree, while direct
 * children are walked over a snapshot of handles, because a callback may change the hierarchy.
 * Searches differ in how they match: by slash-separated path, by exact name through a subtree, by
 * name regardless of case, or by layer. Layer searches and Clone use the current engine's scene,
 * whereas the other copying helpers use the scene of the object they are given. Code that may run
 * after an object has died holds a Ref and tests it before use.
 */
#include "lib/utility/general/objects/scene_object_extensions.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/engine/engine.h"
#include "host/math/scalar.h"
#include "host/physics/physics_query.h"
#include "host/physics/raycast_hit.h"
#include "host/render/camera.h"
#include "host/render/line_renderer.h"
#include "host/render/mesh.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"
#include "host/util/type_name.h"
#include "lib/utility/general/text/text_form.h"
#include "lib/utility/general/transforms/transform_extensions.h"
#include "lib/utility/runtime/containers/sort_array.h"

namespace Kovra::Extensions {

namespace detail {

std::string ShortTypeName(const std::type_info& type) { return host::SimpleName(host::DemangledName(type)); }

// Descends one level per path segment: "Arm/Hand" looks for "Arm" among the object's children,
// then for "Hand" among the children of that one. Without a slash, find gives npos and substr
// takes the whole remaining text, which makes it the last segment. A missing segment ends the
// search with null.
host::SceneObject* ChildByPath(const host::SceneObject& object, std::string_view path) {
  const host::SceneObject* current = &object;
  for (;;) {
    const size_t slash = path.find('/');
    current = current->FindChild(path.substr(0, slash));
    if (current == nullptr || slash == std::string_view::npos) return const_cast<host::SceneObject*>(current);
    path.remove_prefix(slash + 1);
  }
}

void ForEachChild(host::SceneObject& object, const std::function<void(host::SceneObject&)>& f) {
  const host::Scene::WalkScope walk(object.GetScene());
  const host::Ref<host::SceneObject> self(&object);
  // Handles taken before the first call: a call may move, add or remove children, and
  // the walk neither skips one nor reads one that is gone.
  std::vector<host::Ref<host::SceneObject>> children;
  children.reserve(object.ChildCount());
  for (size_t i = 0; i < object.ChildCount(); ++i) children.emplace_back(&object.Child(i));
  for (const host::Ref<host::SceneObject>& child : children) {
    // An earlier call may have destroyed the parent; the children not yet visited are then left
    // alone.
    if (!self) return;
    // Only life is tested, not parentage: a child moved elsewhere by an earlier call is still
    // visited, and one added during the walk is not.
    if (host::SceneObject* live = child.Get()) f(*live);
  }
}

}  // namespace detail

namespace {

host::Scene& CurrentScene() { return host::Engine::Current().GetScene(); }

// The renderers of the object and its active descendants that carry a colour.
struct Tinted {
  host::Ref<host::Renderer> renderer;
  bool hasColorProperty;  // a material "_Color": the mesh renderer's tint
};

// Keeps mesh, sprite and line renderers and drops other kinds. ColorOf and SetColorOf rely on this
// filter.
std::vector<Tinted> TintedRenderers(host::SceneObject& object) {
  std::vector<host::Renderer*> renderers;
  object.GetComponentsInChildren(renderers, false);
  std::vector<Tinted> tinted;
  for (host::Renderer* r : renderers) {
    const bool mesh = dynamic_cast<host::MeshRenderer*>(r) != nullptr;
    if (mesh || dynamic_cast<host::SpriteRenderer*>(r) || dynamic_cast<host::LineRenderer*>(r)) {
      tinted.push_back({r, mesh});
    }
  }
  return tinted;
}

host::Color ColorOf(host::Renderer& r) {
  if (auto* mesh = dynamic_cast<host::MeshRenderer*>(&r)) return mesh->GetColor();
  if (auto* sprite = dynamic_cast<host::SpriteRenderer*>(&r)) return sprite->GetColor();
  // Whatever is neither mesh nor sprite is taken to be a line renderer without a check. A further
  // kind admitted by TintedRenderers needs its own branch here and in SetColorOf, or this cast is
  // undefined behaviour.
  return static_cast<host::LineRenderer&>(r).GetColor();
}

void SetColorOf(host::Renderer& r, host::Color color) {
  if (auto* mesh = dynamic_cast<host::MeshRenderer*>(&r)) return mesh->SetColor(color);
  if (auto* sprite = dynamic_cast<host::SpriteRenderer*>(&r)) return sprite->SetColor(color);
  static_cast<host::LineRenderer&>(r).SetColor(color);
}

}  // namespace

namespace ExtensionMethods {

void SetLayerRecursive(host::SceneObject& thisObject, int layer) {
  detail::VisitSubtree(thisObject, [layer](host::SceneObject& o) { o.SetLayer(layer); });
}

// Changes mesh renderers only and returns a function that puts their old colours back. With no
// mesh renderer that function is empty, and calling an empty std::function throws, so test it
// first.
std::function<void()> SetAlphaRecursive(host::SceneObject& thisObject, float alpha) {
  std::function<void()> undo;
  for (const Tinted& t : TintedRenderers(thisObject)) {
    if (!t.hasColorProperty) continue;
    const host::Color before = ColorOf(*t.renderer);
    SetColorOf(*t.renderer, before.WithAlpha(alpha));
    // Each new closure owns the one before it and runs it first. With three renderers, the
    // returned function restores the first, the second, then the third. It holds handles because
    // it may be called long after a renderer has gone.
    undo = [previous = std::move(undo), renderer = t.renderer, before] {
      if (previous) previous();
      if (renderer) SetColorOf(*renderer, before);
    };
  }
  return undo;
}

// Covers sprite and line renderers as well as meshes, and replaces the whole colour, alpha
// included. Nested changes must be undone last first: if red is set to blue and then to green, the
// second undo gives blue and the first gives red; the other way round ends on blue. The result is
// empty when nothing was tinted.
std::function<void()> SetColorRecursive(host::SceneObject& thisObject, host::Color color) {
  std::function<void()> undo;
  for (const Tinted& t : TintedRenderers(thisObject)) {
    const host::Color before = ColorOf(*t.renderer);
    SetColorOf(*t.renderer, color);
    // Restores without asking whether the renderer still exists; a dead handle is the
    // one case skipped, as there is nothing left to restore.
    undo = [previous = std::move(undo), renderer = t.renderer, before] {
      if (previous) previous();
      if (renderer) SetColorOf(*renderer, before);
    };
  }
  return undo;
}

host::SceneObject& InstantiateAndParent(const host::ObjectTemplate& obj, host::Vec3 pos, host::Quat rot,
                                        host::Transform& parent, std::string name) {
  // The copy is made in the parent's own scene, which need not be the current one, and is attached
  // only after it has been placed and named.
  host::SceneObject& copy = obj.Instantiate(parent.Object().GetScene(), pos, rot);
  copy.SetName(std::move(name));
  copy.SetParent(&parent.Object(), true);
  return copy;
}

host::SceneObject& InstantiateChild(host::Transform& trans, const host::ObjectTemplate& obj, host::Vec3 pos,
                                    host::Quat rot, std::string name) {
  return InstantiateAndParent(obj, pos, rot, trans, std::move(name));
}

host::SceneObject& InstantiateChild(host::Transform& trans, const host::ObjectTemplate& obj) {
  // Starts from the parent's position and rotation and takes the template's name.
  return InstantiateAndParent(obj, trans.Position(), trans.Rotation(), trans, obj.name);
}

}  // namespace ExtensionMethods

namespace SceneObjectExtension {

// An object without a parent is its own root, so there is always something to refer to.
host::SceneObject& GetRootParent(host::SceneObject& object) {
  host::SceneObject* top = &object;
  while (top->Parent() != nullptr) top = top->Parent();
  return *top;
}
host::SceneObject& GetRootParent(const host::Transform& transform) { return GetRootParent(transform.Object()); }

// Climbs only while the next parent is on the layer and stops at the first gap; the starting
// object's own layer is not tested. With ancestors on layers 8, 0, 8 from the top down, asking for
// 8 returns the nearest one, not the topmost.
host::SceneObject& GetRootParentWithLayer(host::SceneObject& self, int layer) {
  host::SceneObject* current = &self;
  while (current->Parent() != nullptr && current->Parent()->Layer() == layer) current = current->Parent();
  return *current;
}

host::Transform* FindChild(host::SceneObject& self, std::string_view name) {
  host::Transform* found = nullptr;
  detail::VisitSubtree(self, [&](host::SceneObject& o) {
    // The visitor cannot end the walk, so the null test is what keeps the first match instead of
    // the last.
    if (found == nullptr && o.Name() == name) found = &o.GetTransform();
  });
  return found;
}

host::Transform* FindChild(const host::Component& o, std::string_view name) {
  host::SceneObject& object = o.Object();
  if (object.Name() == name) return &object.GetTransform();
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (host::SceneObject* hit = detail::ChildByPath(object.Child(i), name)) return &hit->GetTransform();
  }
  return nullptr;
}

// Gives nullopt instead of an empty list, so a result that is present holds at least one object.
// FindSceneObjectWithLayer depends on this when it calls front().
std::optional<std::vector<host::SceneObject*>> FindSceneObjectsWithLayer(int layer) {
  std::vector<host::SceneObject*> found;
  const host::Scene& scene = CurrentScene();
  // A std::function, because the lambda has to call itself by name.
  std::function<void(host::SceneObject&)> visit = [&](host::SceneObject& o) {
    // Returning here skips the whole subtree, so an active object under an inactive parent is not
    // reported.
    if (!o.ActiveSelf() || o.IsBeingDestroyed()) return;
    if (o.Layer() == layer) found.push_back(&o);
    for (size_t i = 0; i < o.ChildCount(); ++i) visit(o.Child(i));
  };
  // Roots are taken in scene order and each parent comes before its children, which decides the
  // object FindSceneObjectWithLayer returns.
  for (size_t i = 0; i < scene.RootCount(); ++i) visit(scene.Root(i));
  if (found.empty()) return std::nullopt;
  return found;
}

host::SceneObject* FindSceneObjectWithLayer(int layer) {
  const auto all = FindSceneObjectsWithLayer(layer);
  return all ? all->front() : nullptr;
}

// Takes at most one collider from each object and passes over objects without one. The result is
// nullopt both when the layer has no objects and when none of them has a collider.
std::optional<std::vector<host::Collider*>> FindCollidersWithLayer(int layer) {
  const auto objects = FindSceneObjectsWithLayer(layer);
  if (!objects) return std::nullopt;
  std::vector<host::Collider*> colliders;
  for (host::SceneObject* o : *objects) {
    if (auto* collider = o->GetComponent<host::Collider>()) colliders.push_back(collider);
  }
  if (colliders.empty()) return std::nullopt;
  return colliders;
}

// Asks only the first object found on the layer, so this can be null while FindCollidersWithLayer
// still has results.
host::Collider* FindColliderWithLayer(int layer) {
  host::SceneObject* object = FindSceneObjectWithLayer(layer);
  return object != nullptr ? object->GetComponent<host::Collider>() : nullptr;
}

void SetHideFlagsRecusive(host::SceneObject& o, uint32_t hideFlags) {
  detail::VisitSubtree(o, [hideFlags](host::SceneObject& object) { object.SetHideFlags(hideFlags); });
}

// Compares the sign of the axes' triple product before and after the transform; a mirroring flips
// it. A scale of (-1, 1, 1) reverses one axis and gives true, while (-1, 1, -1) reverses two, the
// signs cancel and the result is false.
bool ChangesHandedness(const host::Transform& transform) {
  using host::Vec3;
  const float s1 = host::Scalar::Sign(Vec3::Dot(Vec3::Cross(Vec3::Right(), Vec3::Forward()), Vec3::Up()));
  const Vec3 o = transform.TransformPoint(Vec3::Zero());
  const Vec3 r = transform.TransformPoint(Vec3::Right());
  const Vec3 f = transform.TransformPoint(Vec3::Forward());
  const Vec3 u = transform.TransformPoint(Vec3::Up());
  // Subtracting the transformed origin removes the translation and leaves only the directions of
  // the axes.
  const float s2 = host::Scalar::Sign(Vec3::Dot(Vec3::Cross(r - o, f - o), u - o));
  return s1 != s2;
}

namespace {
// Jumps every state to its end and stops; the handle reads as none when a track or an
// end event destroyed the animator on the way.
host::Ref<host::ClipAnimator> JumpToEndAndStop(host::ClipAnimator& animation) {
  // Taken before sampling, since `animation` may refer to a destroyed object afterwards and only
  // the handle can tell.
  const host::Ref<host::ClipAnimator> alive(&animation);
  animation.SampleStates(1.0f);
  if (alive) alive->Stop();
  return alive;
}
}  // namespace

void ResetAnimation(host::SceneObject&, host::ClipAnimator* animation) {
  if (animation != nullptr) JumpToEndAndStop(*animation);
}
// An object with no animator below it passes null on, which the other overload accepts and
// ignores.
void ResetAnimation(host::SceneObject& o) { ResetAnimation(o, o.GetComponentInChildren<host::ClipAnimator>()); }

void PlayAnimation(host::SceneObject&, std::string_view name, host::ClipAnimator* animation) {
  if (animation == nullptr) return;
  // The old states are brought to their end first, so the new clip does not start from a
  // half-played pose. Nothing is played if the animator died on the way.
  if (const host::Ref<host::ClipAnimator> alive = JumpToEndAndStop(*animation)) alive->Play(name);
}
void PlayAnimation(host::SceneObject& o, std::string_view name) {
  PlayAnimation(o, name, o.GetComponentInChildren<host::ClipAnimator>());
}

}  // namespace SceneObjectExtension

namespace SceneObjectExtensions {

// Looks at direct children only and ignores case. A child already being destroyed is passed over,
// so a replacement with the same name can be found.
host::SceneObject* FindChildByName(host::SceneObject& target, std::string_view n) {
  const std::string wanted = Text::ToLower(n);
  for (size_t i = 0; i < target.ChildCount(); ++i) {
    host::SceneObject& child = target.Child(i);
    if (!child.IsBeingDestroyed() && Text::ToLower(child.Name()) == wanted) return &child;
  }
  return nullptr;
}

void SetActiveInChildren(host::SceneObject& parent, bool state) {
  // Goes through the handle snapshot because switching an object on or off can run component code
  // that changes the children. The parent's own state is not set.
  detail::ForEachChild(parent, [state](host::SceneObject& child) { child.SetActive(state); });
}

host::SceneObject& InstantiateAsChild(host::SceneObject& target, const host::ObjectTemplate& g, host::Vec3 pos,
                                      host::Quat rot) {
  // The parent is handed to Instantiate itself, unlike InstantiateAndParent, which attaches the
  // copy afterwards.
  return g.Instantiate(target.GetScene(), pos, rot, &target);
}
host::SceneObject& InstantiateAsChild(host::SceneObject& target, const host::ObjectTemplate& g, host::Vec3 pos) {
  return InstantiateAsChild(target, g, pos, host::Quat::Identity());
}
host::SceneObject& InstantiateAsChild(host::SceneObject& target, const host::ObjectTemplate& g) {
  // Takes the target's position but not its rotation: the overload it calls passes identity.
  return InstantiateAsChild(target, g, target.GetTransform().Position());
}

host::SceneObject* PickObject(host::Vec2 screenPos) {
  const host::Camera* camera = host::Camera::Main();
  if (camera == nullptr) return nullptr;
  host::RaycastHit hit;
  // Casts in the main camera's scene, which need not be the current one.
  if (!host::Physics::Raycast(camera->GetScene(), camera->ScreenPointToRay({screenPos.x, screenPos.y, 0.0f}), hit))
    return nullptr;
  host::Collider* collider = hit.collider.Get();
  return collider != nullptr ? &collider->Object() : nullptr;
}

}  // namespace SceneObjectExtensions

namespace MaterialExtensions {

// Collects each material once, in the order first met, skipping null renderers and empty slots.
// Duplicates are recognised by handle, so two different materials that share a name both stay.
std::vector<host::MaterialPtr> GetSortedListOfSharedMaterials(const std::vector<host::Renderer*>& renderers) {
  std::vector<host::MaterialPtr> materials;
  for (const host::Renderer* renderer : renderers) {
    if (renderer == nullptr) continue;
    for (const host::MaterialPtr& material : renderer->SharedMaterials()) {
      if (material && std::find(materials.begin(), materials.end(), material) == materials.end()) {
        materials.push_back(material);
      }
    }
  }
  const Pemdra::Material_SortByName byName;
  // The stable sort keeps materials that compare equal in the order they were collected, so the
  // same input gives the same list.
  std::stable_sort(materials.begin(), materials.end(),
                   [&byName](const host::MaterialPtr& a, const host::MaterialPtr& b) {
                     return byName.Compare(a.get(), b.get()) < 0;
                   });
  return materials;
}

}  // namespace MaterialExtensions

namespace General::GeneralExtensions {

// True for any ancestor, not just the direct parent. The climb starts at the other transform's
// parent, so a transform does not count as its own parent.
bool IsParentOf(const host::Transform& thisTransform, const host::Transform& otherTransform) {
  for (const host::SceneObject* o = otherTransform.Object().Parent(); o != nullptr; o = o->Parent()) {
    if (o == &thisTransform.Object()) return true;
  }
  return false;
}

host::Transform& AddChild(host::Transform& parentTransform, std::string name) {
  host::SceneObject& child = parentTransform.Object().GetScene().CreateObject(std::move(name), &parentTransform.Object());
  host::Transform& t = child.GetTransform();
  // With a zero offset, no rotation and unit scale, the child coincides with its parent.
  t.SetLocalPosition(host::Vec3::Zero());
  t.SetLocalRotation(host::Quat::Identity());
  t.SetLocalScale(host::Vec3::One());
  return t;
}

void DestroyChildrenImmediate(host::Transform& parentTransform) {
  Kovra::Extensions::TransformExtensions::DestroyChildren(parentTransform, /*immediate=*/true);
}

}  // namespace General::GeneralExtensions

namespace MonoExtensions {

host::SceneObject& Clone(const host::ObjectTemplate& obj) { return obj.Instantiate(CurrentScene()); }

std::vector<host::SceneObject*> Clone(const host::ObjectTemplate& obj, int count) {
  std::vector<host::SceneObject*> clones;
  // Must come before the reserve: a count of -1 cast to size_t becomes the largest value, and
  // reserve would throw.
  if (count < 1) return clones;
  clones.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) clones.push_back(&Clone(obj));
  return clones;
}

host::SceneObject* FindChild(const host::Component& component, std::string_view childName) {
  return detail::ChildByPath(component.Object(), childName);
}

// The two modes read the text differently. "Arm/Hand" is split into a path when not recursive, but
// the recursive search compares it whole with each object's name.
host::SceneObject* FindChild(const host::Component& component, std::string_view childName, bool recursive) {
  return recursive ? FindChildRecursively(component.GetTransform(), childName) : FindChild(component, childName);
}

host::SceneObject* FindChildRecursively(host::Transform& target, std::string_view childName) {
  host::SceneObject* found = nullptr;
  detail::VisitSubtree(target.Object(), [&](host::SceneObject& o) {
    if (found == nullptr && o.Name() == childName) found = &o;
  });
  return found;
}

}  // namespace MonoExtensions

}  // namespace Kovra::Extensions
