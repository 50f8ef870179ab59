#pragma once

#include "host/math/quat.h"
#include "host/math/vec3.h"

namespace host {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. World values
// are computed through the parent chain on demand: scenes here are shallow and the
// game reads world positions far less often than it writes local ones.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& Object() const { return owner_; }
  Transform* Parent() const;

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position) { localPosition_ = position; }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat rotation) { localRotation_ = rotation; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale) { localScale_ = scale; }
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::Euler(degrees); }

  Vec3 Position() const;
  void SetPosition(Vec3 position);
  Quat Rotation() const;
  void SetRotation(Quat rotation);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  // The product of the scales up the chain; exact only without rotated non-uniform parents.
  Vec3 LossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }

  void Translate(Vec3 delta) { localPosition_ += delta; }
  // Rotates about the object's own axes by Euler angles in degrees.
  void Rotate(Vec3 degrees) { localRotation_ = localRotation_ * Quat::Euler(degrees); }

 private:
  SceneObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace host
