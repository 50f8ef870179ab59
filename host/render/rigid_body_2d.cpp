/*
 * Moves a body by its velocities once per fixed step. Forces added between steps gather in one sum
 * that the next step spends, while impulses change the velocity at once.
 */
#include "host/render/rigid_body_2d.h"

#include <algorithm>

#include "host/engine/engine.h"
#include "host/math/quat.h"
#include "host/scene/scene_object.h"

namespace host {

void RigidBody2D::SetMass(float mass) { mass_ = std::max(mass, kMinimumMass); }

void RigidBody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (bodyType_ == RigidbodyType2D::Kinematic) return;
  if (mode == ForceMode2D::Impulse) {
    velocity_ = velocity_ + force / mass_;
  } else {
    pendingForce_ = pendingForce_ + force;
  }
}

// Semi-implicit Euler: the velocity takes this step's acceleration before it moves the body.
void RigidBody2D::OnFixedStep() {
  const float dt = Engine::Current().Time().DeltaTime();
  if (bodyType_ == RigidbodyType2D::Dynamic) {
    const Vec2 acceleration = kGravity * gravityScale_ + pendingForce_ / mass_;
    // From rest with gravity scale 1 and a 0.02 s step, y velocity becomes -0.1962 and the body
    // drops 0.003924 units in this same step.
    velocity_ = velocity_ + acceleration * dt;
  }
  // Cleared for kinematic bodies too, so a force queued before a type switch does not act later.
  pendingForce_ = Vec2::Zero();
  Transform& transform = GetTransform();
  const Vec3 position = transform.Position();
  transform.SetPosition(Vec3(position.x + velocity_.x * dt, position.y + velocity_.y * dt, position.z));
  if (angularVelocity_ != 0.0f) transform.SetRotation(Quat::Euler(0.0f, 0.0f, angularVelocity_ * dt) * transform.Rotation());
}

}  // namespace host
