#pragma once

#include <optional>

#include "host/math/vec2.h"
#include "host/math/vec3.h"

namespace host {
class RigidBody;
class SceneObject;
}  // namespace host

namespace Kovra::Mathx::X32556::GolfPhysicsTools {

// The launch velocity at elevation `degree` that carries a projectile from startPos to
// targetPos under the world's gravity; nothing when no speed at that elevation reaches
// the target (it lies on or above the launch line).
std::optional<host::Vec3> GetLaunchSpeed(host::Vec3 startPos, host::Vec3 targetPos, float degree);
host::Vec3 GetPerpendicularVector(host::Vec3 vec);

}  // namespace Kovra::Mathx::X32556::GolfPhysicsTools

namespace Kovra::Mathx::X32556::PhysicsTools {

// Rises heightAboveTarget and falls the same height onto the target's horizontal spot;
// the zero vector for a height of 0 or below, which has no flight.
host::Vec3 GetLaunchSpeed(host::Vec3 startPosition, host::Vec3 target, float heightAboveTarget);
host::Vec3 GetLaunchSpeed(host::Vec3 startPosition, host::Vec3 target, float heightAboveTarget, float gravity);
float GetAirTime(float heightAboveTarget);
float GetImpulseMagnitude(float af_MassObject1, float af_MassObject2, host::Vec2 av2_ImpactNormal,
                          host::Vec2 av2_ImpactVelocity, float af_ImpactElasticity);
// One physics step of driving the body to the target; true once within the threshold.
bool FixedMoveToMoveTarget(host::SceneObject& obj, host::RigidBody& body, host::Vec3 av3_MoveTarget, float af_moveSpeed,
                           float af_MinMoveThreshold);
bool FixedMoveToMoveTarget(host::SceneObject& obj, host::RigidBody& body, host::Vec3 av3_MoveTarget, float af_MoveSpeed,
                           float af_MinMoveThreshold, bool ab_FaceMovementDirection);

}  // namespace Kovra::Mathx::X32556::PhysicsTools
