/*
 * Forces gather in AddForce, and the fixed step turns them into velocity and then movement.
 */
#include "host/physics/rigid_body.h"

#include "host/engine/engine.h"
#include "host/scene/transform.h"

namespace host {
namespace {

Vec3& WorldGravity() {
  static Vec3 gravity{0.0f, -9.81f, 0.0f};
  return gravity;
}

}  // namespace

Vec3 RigidBody::Gravity() { return WorldGravity(); }
void RigidBody::SetGravity(Vec3 gravity) { WorldGravity() = gravity; }

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Impulse:
      velocity_ += force / mass_;
      break;
    case ForceMode::VelocityChange:
      velocity_ += force;
      break;
  }
}

void RigidBody::OnFixedStep() {
  const float step = Engine::Current().Time().FixedDeltaTime();
  if (useGravity_) velocity_ += Gravity() * step;
  velocity_ += pendingForce_ / mass_ * step;
  // Cleared so that a force acts for one step only.
  pendingForce_ = Vec3::Zero();
  Transform& transform = GetTransform();
  // Uses the velocity just updated: from rest, a 0.02 step under default gravity gives -0.1962 and
  // moves the body by -0.003924.
  transform.SetPosition(transform.Position() + velocity_ * step);
}

}  // namespace host
