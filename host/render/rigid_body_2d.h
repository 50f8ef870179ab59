#pragma once

#include "host/math/vec2.h"
#include "host/scene/component.h"

namespace host {

enum class RigidbodyType2D {
  Dynamic,    // falls with gravity and answers forces
  Kinematic,  // moves only by the velocities set on it
};

enum class ForceMode2D {
  Force,    // spread over the next fixed step: velocity += force / mass × step
  Impulse,  // at once: velocity += impulse / mass
};

// A 2D body without collisions: it integrates gravity, forces and its velocities in the
// fixed step and moves its object's world position and turns it about z. Enough for
// pieces that are thrown and fall away; contacts stay with the trigger checks.
class RigidBody2D : public Component {
 public:
  // The world's 2D gravity, in units per second squared.
  static constexpr Vec2 kGravity{0.0f, -9.81f};

  RigidbodyType2D BodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type) { bodyType_ = type; }
  float Mass() const { return mass_; }
  // A mass at or below zero would make forces infinite; it is kept as the smallest usable one.
  void SetMass(float mass);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale) { gravityScale_ = scale; }
  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  // Degrees per second; positive turns counter-clockwise.
  float AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }

  // Ignored by a kinematic body.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

 protected:
  void OnFixedStep() override;

 private:
  static constexpr float kMinimumMass = 0.0001f;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  Vec2 velocity_{};
  float angularVelocity_ = 0.0f;
  Vec2 pendingForce_{};  // forces waiting for the next fixed step
};

}  // namespace host
