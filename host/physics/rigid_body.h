#pragma once

#include "host/math/vec3.h"
#include "host/scene/component.h"

namespace host {

enum class ForceMode {
  Force,           // spread over the next fixed step: velocity += force / mass × step
  Impulse,         // at once: velocity += impulse / mass
  VelocityChange,  // at once, whatever the mass: velocity += change
};

// A 3D body without collisions: in the fixed step it integrates gravity and forces into
// its velocity and moves its object's world position. Enough for helpers that steer a
// body by its velocity; contacts are not simulated.
class RigidBody : public Component {
 public:
  // The world's gravity, in units per second squared; settable for tests and scenes.
  static Vec3 Gravity();
  static void SetGravity(Vec3 gravity);

  Vec3 Velocity() const { return velocity_; }
  void SetVelocity(Vec3 velocity) { velocity_ = velocity; }
  float Mass() const { return mass_; }
  // A mass at or below zero would make forces infinite; it is kept as the smallest usable one.
  void SetMass(float mass) { mass_ = mass > kMinimumMass ? mass : kMinimumMass; }
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { useGravity_ = use; }
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

 protected:
  void OnFixedStep() override;

 private:
  static constexpr float kMinimumMass = 0.0001f;
  Vec3 velocity_{};
  Vec3 pendingForce_{};
  float mass_ = 1.0f;
  bool useGravity_ = true;
};

}  // namespace host
