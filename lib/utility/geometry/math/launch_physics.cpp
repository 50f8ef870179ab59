/*
 * Works out ballistic launch velocities, flight time and collision impulse, and steers a rigid
 * body towards a point. The launch functions return a velocity vector and apply nothing, so the
 * caller hands it to a body. Only the move functions change state, turning the object and pushing
 * its body. Gravity is read as a magnitude and taken to pull along negative y.
 */
#include "lib/utility/geometry/math/launch_physics.h"

#include <cmath>

#include "host/engine/engine.h"
#include "host/math/quat.h"
#include "host/physics/rigid_body.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"

namespace Kovra::Mathx::X32556 {

namespace GolfPhysicsTools {

std::optional<host::Vec3> GetLaunchSpeed(host::Vec3 startPos, host::Vec3 targetPos, float degree) {
  const float g = host::RigidBody::Gravity().Magnitude();
  const float theta = degree * 0.017453292f;
  const host::Vec3 delta = targetPos - startPos;
  const host::Vec3 horizontal{delta.x, 0.0f, delta.z};
  const float distance = horizontal.Magnitude();
  const float cosine = std::cos(theta);
  const float rise = distance * std::tan(theta) - delta.y;
  // No arc exists unless the target lies below the straight line of launch. The negated
  // comparisons also reject NaN.
  if (!(rise > 0.0f) || !(cosine > 0.0f) || !(g > 0.0f)) return std::nullopt;
  // From y = x·tan θ − g·x² / (2·v²·cos² θ), solved for v. With g = 10, a level target 10 away and
  // 45°, rise is 10 and the speed is 10.
  const float speed = std::sqrt(g * distance * distance / (2.0f * cosine * cosine * rise));
  const host::Vec3 along = horizontal.Normalized();
  const host::Vec3 direction = along * cosine + host::Vec3::Up() * std::sin(theta);
  return direction * speed;
}

host::Vec3 GetPerpendicularVector(host::Vec3 vec) {
  const float ax = std::fabs(vec.x), ay = std::fabs(vec.y), az = std::fabs(vec.z);
  // The axis of the smallest component is the least parallel to vec, which keeps the cross product
  // from vanishing for a non-zero vec. The result isn't normalized: (0, 0, 5) takes the y axis and
  // gives (-5, 0, 0).
  host::Vec3 axis{0.0f, 0.0f, 1.0f};
  if (ax < ay && ax < az) {
    axis = {1.0f, 0.0f, 0.0f};
  } else if (ay <= ax && ay < az) {
    axis = {0.0f, 1.0f, 0.0f};
  }
  return host::Vec3::Cross(vec, axis);
}

}  // namespace GolfPhysicsTools

namespace PhysicsTools {

host::Vec3 GetLaunchSpeed(host::Vec3 startPosition, host::Vec3 target, float heightAboveTarget) {
  return GetLaunchSpeed(startPosition, target, heightAboveTarget, host::RigidBody::Gravity().Magnitude());
}

host::Vec3 GetLaunchSpeed(host::Vec3 startPosition, host::Vec3 target, float heightAboveTarget, float gravity) {
  if (!(heightAboveTarget > 0.0f)) return host::Vec3::Zero();
  // Time to fall from the peak, and equally to climb to it. With height 5 and gravity 10, t is 1,
  // the upward speed 10, and a target 8 away needs 4 horizontally over the 2 seconds.
  const float t = std::sqrt(2.0f * heightAboveTarget / gravity);
  const host::Vec3 vertical{0.0f, t * gravity, 0.0f};
  host::Vec3 d = target - startPosition;
  d.y = 0.0f;
  const host::Vec3 horizontal = d.Normalized() * d.Magnitude() / (t + t);
  return vertical + horizontal;
}

float GetAirTime(float heightAboveTarget) {
  const float g = host::RigidBody::Gravity().Magnitude();
  // Climb plus fall, matching the t + t above; a negative height counts as 0.
  return 2.0f * std::sqrt(2.0f * std::fmax(0.0f, heightAboveTarget) / g);
}

float GetImpulseMagnitude(float af_MassObject1, float af_MassObject2, host::Vec2 av2_ImpactNormal,
                          host::Vec2 av2_ImpactVelocity, float af_ImpactElasticity) {
  // A mass of zero or less stands for an immovable object, with inverse mass 0.
  const float m1 = af_MassObject1 <= 0.0f ? 0.0f : 1.0f / af_MassObject1;
  const float m2 = af_MassObject2 <= 0.0f ? 0.0f : 1.0f / af_MassObject2;
  const host::Vec2 n = av2_ImpactNormal;
  // Dividing by n·n lets the result scale a normal of any non-zero length.
  return -(1.0f + af_ImpactElasticity) * host::Vec2::Dot(av2_ImpactVelocity, n) / host::Vec2::Dot(n, n * (m1 + m2));
}

bool FixedMoveToMoveTarget(host::SceneObject& obj, host::RigidBody& body, host::Vec3 av3_MoveTarget, float af_moveSpeed,
                           float af_MinMoveThreshold) {
  return FixedMoveToMoveTarget(obj, body, av3_MoveTarget, af_moveSpeed, af_MinMoveThreshold, true);
}

bool FixedMoveToMoveTarget(host::SceneObject& obj, host::RigidBody& body, host::Vec3 av3_MoveTarget, float af_MoveSpeed,
                           float af_MinMoveThreshold, bool ab_FaceMovementDirection) {
  host::Transform& transform = obj.GetTransform();
  const host::Vec3 d = av3_MoveTarget - transform.Position();
  const float dist = d.Magnitude();
  float speed = af_MoveSpeed;
  bool arrived = false;
  if (dist <= af_MinMoveThreshold) {
    speed = 0.0f;
    arrived = true;
  } else {
    // Facing the target itself: d is relative to the object, so it is a direction.
    if (ab_FaceMovementDirection) transform.SetRotation(host::Quat::LookRotation(d));
    const float step = host::Engine::Current().Time().FixedDeltaTime();
    // Within two steps' travel, each step covers half the remaining distance, which avoids
    // overshooting. At speed 5 and step 0.02 this starts at 0.2, where the formula still gives 5;
    // at 0.1 it gives 2.5.
    if (dist <= step * speed * 2.0f) speed = dist * 0.5f / step;
  }
  const host::Vec3 desired = d.Normalized() * speed;
  // Adding the difference replaces the current velocity, vertical part included, whatever the
  // mass. On arrival the desired velocity is zero, so this stops the body.
  body.AddForce(desired - body.Velocity(), host::ForceMode::VelocityChange);
  return arrived;
}

}  // namespace PhysicsTools

}  // namespace Kovra::Mathx::X32556
