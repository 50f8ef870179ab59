/*
 * Reads, converts and changes the placement, motion, meshes and colours of scene objects, and
 * walks their child trees. Setting one axis reads the whole vector, replaces one component and
 * writes the vector back. Space conversions hand the work to the host transform. The tree
 * functions go depth first over the children; the search by name ignores active state, while
 * collecting prunes inactive branches. No state is kept here between calls.
 */
#include "lib/utility/general/transforms/transform_extensions.h"

#include <cmath>

#include "host/debug/gizmos.h"
#include "host/device/screen.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "lib/utility/general/objects/scene_object_extensions.h"

namespace Kovra::Extensions {

using host::Transform;
using host::Vec3;

namespace {
// Component is a pointer to a Vec3 member fixed at compile time, so one body serves three axes:
// SetWorld<&Vec3::x> with 9 on a position of (1, 2, 3) writes (9, 2, 3).
template <float Vec3::*Component>
void SetWorld(Transform& t, float value) {
  Vec3 p = t.Position();
  p.*Component = value;
  t.SetPosition(p);
}
template <float Vec3::*Component>
void SetLocal(Transform& t, float value) {
  Vec3 p = t.LocalPosition();
  p.*Component = value;
  t.SetLocalPosition(p);
}
template <float Vec3::*Component>
void SetScale(Transform& t, float value) {
  Vec3 s = t.LocalScale();
  s.*Component = value;
  t.SetLocalScale(s);
}
}  // namespace

namespace General::GeneralExtensions {
void SetPositionX(Transform& transform, float newValue) { SetWorld<&Vec3::x>(transform, newValue); }
void SetPositionY(Transform& transform, float newValue) { SetWorld<&Vec3::y>(transform, newValue); }
void SetPositionZ(Transform& transform, float newValue) { SetWorld<&Vec3::z>(transform, newValue); }
void SetLocalPositionX(Transform& transform, float newValue) { SetLocal<&Vec3::x>(transform, newValue); }
void SetLocalPositionY(Transform& transform, float newValue) { SetLocal<&Vec3::y>(transform, newValue); }
void SetLocalPositionZ(Transform& transform, float newValue) { SetLocal<&Vec3::z>(transform, newValue); }
// The velocity is read first so that the other two axes keep their current motion.
template <float Vec3::*Component>
void SetVelocity(host::RigidBody& body, float value) {
  Vec3 v = body.Velocity();
  v.*Component = value;
  body.SetVelocity(v);
}
void SetVelocityX(host::RigidBody& rigidBody, float newValue) { SetVelocity<&Vec3::x>(rigidBody, newValue); }
void SetVelocityY(host::RigidBody& rigidBody, float newValue) { SetVelocity<&Vec3::y>(rigidBody, newValue); }
void SetVelocityZ(host::RigidBody& rigidBody, float newValue) { SetVelocity<&Vec3::z>(rigidBody, newValue); }
// The offset is added to the local position as it is, so the transform's own rotation does not
// turn it.
void TranslateLocal(Transform& transform, Vec3 translation) {
  transform.SetLocalPosition(transform.LocalPosition() + translation);
}
void ForceRefreshSharedMesh(host::MeshCollider& collider) {
  // This share keeps the mesh alive while the collider holds none; without it the mesh could lose
  // its last owner before it is set again.
  std::shared_ptr<host::Mesh> mesh = collider.SharedMesh();
  collider.SetSharedMesh(nullptr);
  collider.SetSharedMesh(std::move(mesh));
}
void ForceRefreshSharedMesh(host::MeshFilter& filter) {
  const std::shared_ptr<host::Mesh>& mesh = filter.SharedMesh();
  if (mesh) mesh->SetVertices(mesh->vertices);
}
std::vector<uint32_t> GetTrianglesSafe(const host::Mesh& mesh) {
  return mesh.vertices.empty() ? std::vector<uint32_t>{} : mesh.indices;
}
void SetAlpha(host::MeshRenderer& _material, float _alpha) { _material.SetColor(_material.GetColor().WithAlpha(_alpha)); }
// Returns the same graphic, so calls can be chained.
host::UIGraphic& Alpha(host::UIGraphic& _source, float _newAlpha) {
  _source.SetColor(_source.GetColor().WithAlpha(_newAlpha));
  return _source;
}
}  // namespace General::GeneralExtensions

namespace MonoExtensions {
// Forwards to GeneralExtensions, so both names set positions by the same code.
void SetPositionX(Transform& transform, float value) { General::GeneralExtensions::SetPositionX(transform, value); }
void SetPositionY(Transform& transform, float value) { General::GeneralExtensions::SetPositionY(transform, value); }
void SetPositionZ(Transform& transform, float value) { General::GeneralExtensions::SetPositionZ(transform, value); }
}  // namespace MonoExtensions

namespace ExtensionMethods {
void SetXScale(Transform& transform, float value) { SetScale<&Vec3::x>(transform, value); }
void SetYScale(Transform& transform, float value) { SetScale<&Vec3::y>(transform, value); }
void SetZScale(Transform& transform, float value) { SetScale<&Vec3::z>(transform, value); }
Vec3 WorldToLocalPosition(const Transform& transform, Vec3 worldPos, bool position) {
  return position ? transform.InverseTransformPoint(worldPos) : WorldToLocalDirection(transform, worldPos);
}
Vec3 WorldToLocalDirection(const Transform& transform, Vec3 worldDirection) {
  return transform.InverseTransformDirection(worldDirection);
}
Vec3 LocalToWorldDirection(const Transform& transform, Vec3 localDirection) {
  return transform.TransformDirection(localDirection);
}
host::Ray GetRay(const Transform& transform) { return host::Ray(transform.Position(), transform.Forward()); }
}  // namespace ExtensionMethods

namespace TransformExtensions {
Vec3 LocalToWorldPosition(const Transform& transform, Vec3 localPosition) { return transform.TransformPoint(localPosition); }
Vec3 WorldToLocalPosition(const Transform& transform, Vec3 worldPosition) {
  return transform.InverseTransformPoint(worldPosition);
}
// Measures along the world z axis, not along the camera's view: z 5 and a camera at z -10 give 15,
// whatever x, y or the camera's rotation.
float GetZDistanceFromCamera(const Transform& transform, const host::Camera& cam) {
  return std::fabs(transform.Position().z - cam.GetTransform().Position().z);
}
Vec3 ScreenPosition(const Transform& transform, const host::Camera& cam) {
  return cam.WorldToScreenPoint(transform.Position());
}

// Checks the object before its children and finishes one child's whole branch before the next, so
// a match deep under the first child wins over a second child of that name. Inactive objects are
// found too, and null means that no name matched.
Transform* FindChildTransform(Transform& transform, std::string_view name) {
  host::SceneObject& object = transform.Object();
  if (object.Name() == name) return &transform;
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (Transform* found = FindChildTransform(object.Child(i).GetTransform(), name)) return found;
  }
  return nullptr;
}

namespace {
// Leaves out the object itself. A child that is inactive or being destroyed is skipped with its
// whole branch. Checking ActiveSelf is enough, because the recursion goes below active children
// only and the caller has checked the starting object.
void CollectActiveBelow(host::SceneObject& object, std::vector<Transform*>& out) {
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    host::SceneObject& child = object.Child(i);
    if (!child.ActiveSelf() || child.IsBeingDestroyed()) continue;
    out.push_back(&child.GetTransform());
    CollectActiveBelow(child, out);
  }
}
}  // namespace

std::vector<Transform*> GetChildTransforms(Transform& transform) {
  std::vector<Transform*> found;
  if (transform.Object().ActiveInHierarchy()) CollectActiveBelow(transform.Object(), found);
  return found;
}

void DestroyChildren(Transform& transform, bool immediate) {
  // Scene and play state are read before the loop, because transform may no longer exist once a
  // child has been destroyed.
  host::Scene& scene = transform.Object().GetScene();
  const bool running = host::EditorState::IsPlaying();
  // Destroying one child may take a sibling with it (or this object).
  detail::ForEachChild(transform.Object(), [&](host::SceneObject& child) {
    if (immediate || !running) {
      scene.DestroyImmediate(child);
    } else {
      scene.Destroy(child);
    }
  });
}
}  // namespace TransformExtensions

namespace ScreenExtensions {
host::Vec2 ScreenSize() { return host::Screen::Size(); }
}  // namespace ScreenExtensions

}  // namespace Kovra::Extensions
