/*
 * Converts between an object's local space and the world by recursing through its parents, with no
 * cached world values. Reads apply the object's own step and then hand the result up; the setters
 * go the other way, turning a world value into one relative to the parent before storing it.
 */
#include "host/scene/transform.h"

#include "host/scene/scene_object.h"

namespace host {
namespace {

Vec3 Multiply(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

Vec3 Divide(Vec3 a, Vec3 b) {
  // A zero scale cannot be undone, so that axis gives 0 instead of infinity or NaN: 6 over 2 is 3,
  // 6 over 0 is 0.
  auto safe = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

}  // namespace

Transform* Transform::Parent() const {
  SceneObject* parent = owner_.Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale, then rotate, then shift: unrotated, x = 1 with scale 2 and position 5 gives 7.
  const Vec3 inParent = localRotation_ * Multiply(localScale_, local) + localPosition_;
  const Transform* parent = Parent();
  return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* parent = Parent();
  const Vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
  // Undoes those steps in reverse, after the ancestors' own: (7 - 5) / 2 = 1.
  return Divide(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

Vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 position) {
  const Transform* parent = Parent();
  localPosition_ = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

Quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat rotation) {
  const Transform* parent = Parent();
  // The inverse goes on the left because Rotation() puts the parent's rotation there.
  localRotation_ = parent != nullptr ? parent->Rotation().Inverse() * rotation : rotation;
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent != nullptr ? Multiply(parent->LossyScale(), localScale_) : localScale_;
}

}  // namespace host
