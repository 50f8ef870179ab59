#include <cmath>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/physics/rigid_body.h"
#include "host/scene/scene_object.h"
#include "lib/utility/geometry/math/launch_physics.h"

namespace {

namespace Golf = Kovra::Mathx::X32556::GolfPhysicsTools;
namespace PT = Kovra::Mathx::X32556::PhysicsTools;
using host::Vec3;

// Where a projectile launched with v from start is when it comes back down to the
// target's height (analytic flight under the world's gravity).
Vec3 LandingPoint(Vec3 start, Vec3 v, float targetY) {
  const float g = 9.81f;
  const float dy = targetY - start.y;
  const float t = (v.y + std::sqrt(v.y * v.y - 2 * g * dy)) / g;
  return {start.x + v.x * t, targetY, start.z + v.z * t};
}

TEST(GolfPhysicsTest, LaunchSpeedReachesTheTarget) {
  const struct {
    Vec3 start, target;
    float degree;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 45}, {{0, 0, 0}, {3, 2, 4}, 60}, {{1, 5, 1}, {-6, 0, 2}, 30}, {{0, 0, 0}, {0, 0, 8}, 20}};
  for (const auto& c : cases) {
    const auto v = Golf::GetLaunchSpeed(c.start, c.target, c.degree);
    ASSERT_TRUE(v.has_value()) << c.degree;
    const Vec3 horizontal{v->x, 0, v->z};
    EXPECT_NEAR(std::atan2(v->y, horizontal.Magnitude()) * 57.29578f, c.degree, 1e-3f);
    const Vec3 land = LandingPoint(c.start, *v, c.target.y);
    EXPECT_NEAR(land.x, c.target.x, 1e-3f);
    EXPECT_NEAR(land.z, c.target.z, 1e-3f);
  }
  // 45 degrees over 10 units on flat ground: v = √(g·D) = √98.1.
  EXPECT_NEAR(Golf::GetLaunchSpeed({0, 0, 0}, {10, 0, 0}, 45)->Magnitude(), std::sqrt(98.1f), 1e-3f);
  // A target on or above the launch line cannot be reached at that elevation.
  EXPECT_FALSE(Golf::GetLaunchSpeed({0, 0, 0}, {1, 5, 0}, 45).has_value());
  EXPECT_FALSE(Golf::GetLaunchSpeed({0, 0, 0}, {0, 0, 0}, 45).has_value());
}

TEST(GolfPhysicsTest, PerpendicularVector) {
  EXPECT_EQ(Golf::GetPerpendicularVector({0, 0, 1}), (Vec3{-1, 0, 0}));
  EXPECT_EQ(Golf::GetPerpendicularVector({1, 1, 1}), (Vec3{1, -1, 0}));
  EXPECT_EQ(Golf::GetPerpendicularVector({0, 2, 3}), (Vec3{0, 3, -2}));
}

TEST(PhysicsToolsTest, ApexLaunchAirTimeAndImpulse) {
  const float h = 5;
  const Vec3 v = PT::GetLaunchSpeed({0, 0, 0}, {6, 0, 8}, h);
  const float g = 9.81f;
  EXPECT_NEAR(v.y * v.y / (2 * g), h, 1e-4f);
  const float airTime = PT::GetAirTime(h);
  EXPECT_NEAR(v.x * airTime, 6, 1e-4f);
  EXPECT_NEAR(v.z * airTime, 8, 1e-4f);
  EXPECT_FLOAT_EQ(PT::GetAirTime(-3), 0);
  EXPECT_EQ(PT::GetLaunchSpeed({0, 0, 0}, {6, 0, 8}, 0), Vec3::Zero());
  EXPECT_FLOAT_EQ(PT::GetImpulseMagnitude(1, 0, {0, 1}, {0, -2}, 1), 4);
}

TEST(PhysicsToolsTest, FixedMoveDrivesTheBodyAndFacesTheTarget) {
  host::Engine engine;
  host::SceneObject& object = engine.GetScene().CreateObject("mover");
  object.GetTransform().SetPosition({5, 0, 5});
  auto& body = object.AddComponent<host::RigidBody>();
  body.SetUseGravity(false);
  EXPECT_FALSE(PT::FixedMoveToMoveTarget(object, body, {5, 0, 15}, 2, 0.1f));
  EXPECT_EQ(body.Velocity(), (Vec3{0, 0, 2}));
  // Off the origin the object still looks towards the target (along +z here).
  EXPECT_EQ(object.GetTransform().Forward(), (Vec3{0, 0, 1}));
  // Close to the target: half the remaining distance in the next step.
  object.GetTransform().SetPosition({5, 0, 14.95f});
  PT::FixedMoveToMoveTarget(object, body, {5, 0, 15}, 2, 0.01f);
  EXPECT_NEAR(body.Velocity().z, 0.05f * 0.5f / 0.02f, 1e-3f);
  object.GetTransform().SetPosition({5, 0, 15});
  EXPECT_TRUE(PT::FixedMoveToMoveTarget(object, body, {5, 0, 15}, 2, 0.1f));
  EXPECT_EQ(body.Velocity(), Vec3::Zero());
}

}  // namespace
