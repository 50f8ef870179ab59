/*
 * Follows one 3D body through the force modes and a single fixed step, then checks that the shared
 * gravity can be changed.
 */
#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/physics/rigid_body.h"
#include "host/scene/scene_object.h"

namespace host {
namespace {

TEST(RigidBodyTest, ForcesGravityAndVelocityChanges) {
  Engine engine;
  SceneObject& object = engine.GetScene().CreateObject("ball");
  auto& body = object.AddComponent<RigidBody>();
  body.SetMass(2);
  body.AddForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_EQ(body.Velocity(), (Vec3{2, 0, 0}));
  // A velocity change ignores the mass of 2: {2, 0, 0} plus {-2, 1, 0} is {0, 1, 0}.
  body.AddForce({-2, 1, 0}, ForceMode::VelocityChange);
  EXPECT_EQ(body.Velocity(), (Vec3{0, 1, 0}));
  body.AddForce({0, 0, 100});
  EXPECT_EQ(body.Velocity(), (Vec3{0, 1, 0})) << "a force waits for the fixed step";
  engine.StepFrame(Clock::kDefaultFixedDelta);
  EXPECT_NEAR(body.Velocity().y, 1 - 9.81f * 0.02f, 1e-5f);
  EXPECT_NEAR(body.Velocity().z, 100 / 2.0f * 0.02f, 1e-5f);
  // The position moves by the speed already updated in this step: z speed 1 gives 0.02 units.
  EXPECT_NEAR(object.GetTransform().Position().z, body.Velocity().z * 0.02f, 1e-6f);

  RigidBody::SetGravity({0, -1, 0});
  EXPECT_EQ(RigidBody::Gravity(), (Vec3{0, -1, 0}));
  // Gravity is static and outlives this engine, so the value the step above relied on is put back
  // for later tests.
  RigidBody::SetGravity({0, -9.81f, 0});
}

}  // namespace
}  // namespace host
