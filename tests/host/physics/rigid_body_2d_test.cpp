/*
 * Checks how a 2D body turns gravity, forces and set velocities into motion by comparing it with
 * results worked out by hand. A test gets its bodies from the fixture, sets them up, then runs the
 * engine one fixed step per frame and reads the body and its transform back. Elapsed time is
 * therefore the step count times 0.02 seconds, and the 50 steps used in several tests make one
 * second.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/render/rigid_body_2d.h"
#include "host/scene/scene_object.h"

namespace host {
namespace {

class RigidBody2DTest : public ::testing::Test {
 protected:
  RigidBody2D& Body(Vec3 at = {}) {
    SceneObject& object = engine.GetScene().CreateObject("Piece");
    object.GetTransform().SetPosition(at);
    return object.AddComponent<RigidBody2D>();
  }
  // Frames of exactly one fixed step each.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.StepFrame(Clock::kDefaultFixedDelta);
  }

  // googletest builds a new fixture, and with it a new engine and scene, for each test.
  Engine engine;
};

TEST_F(RigidBody2DTest, GravityPullsByItsScaleStepByStep) {
  const struct {
    float scale;
  } cases[] = {{1.0f}, {0.0f}, {2.0f}};
  for (const auto& c : cases) {
    RigidBody2D& body = Body({1, 2, 3});
    body.SetGravityScale(c.scale);
    // One second passes, so the speed ends at g itself. The numbers 1 to 50 sum to 1275 and 0.02²
    // is 0.0004, so the body moves 0.51 × g, a little more than the 0.5 × g of exact integration.
    Steps(50);
    // Semi-implicit Euler: the n-th step moves by n × g × dt².
    const float g = RigidBody2D::kGravity.y * c.scale;
    EXPECT_NEAR(body.Velocity().y, g, 1e-3f) << c.scale;
    EXPECT_NEAR(body.GetTransform().Position().y, 2.0f + g * 0.0004f * 1275.0f, 1e-3f) << c.scale;
    EXPECT_FLOAT_EQ(body.GetTransform().Position().x, 1.0f);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().z, 3.0f);
    // Removes this case's body before the next one is created at the same place; the reference
    // must not be used after this.
    engine.GetScene().DestroyImmediate(body.Object());
  }
}

TEST_F(RigidBody2DTest, AnImpulseActsAtOnceAndAForceOverOneStep) {
  RigidBody2D& body = Body();
  body.SetGravityScale(0.0f);
  body.SetMass(2.0f);
  // An impulse is divided by the mass and added at once: -4 / 2 = -2.
  body.AddForce({-4, 0}, ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(body.Velocity().x, -2.0f);
  body.AddForce({10, 0});
  EXPECT_FLOAT_EQ(body.Velocity().x, -2.0f) << "a force waits for the fixed step";
  Steps(1);
  // The waiting force gives 10 / 2 = 5 units/s², which over one 0.02 s step adds 0.1 and leaves
  // -1.9.
  EXPECT_NEAR(body.Velocity().x, -2.0f + 5.0f * 0.02f, 1e-5f);
  Steps(1);
  EXPECT_NEAR(body.Velocity().x, -1.9f, 1e-5f) << "and is spent in that step";
  EXPECT_NEAR(body.GetTransform().Position().x, -1.9f * 0.04f, 1e-5f);

  body.SetMass(0.0f);
  body.AddForce({1, 0}, ForceMode2D::Impulse);
  EXPECT_TRUE(std::isfinite(body.Velocity().x)) << "a zero mass does not blow the body up";
}

TEST_F(RigidBody2DTest, AngularVelocityTurnsAboutZInDegreesPerSecond) {
  RigidBody2D& left = Body();
  RigidBody2D& right = Body();
  left.SetAngularVelocity(45.0f);
  right.SetAngularVelocity(-45.0f);
  Steps(50);
  EXPECT_NEAR(left.GetTransform().EulerAngles().z, 45.0f, 1e-2f);
  // Euler angles read back as 0 to 360, so a turn of -45 degrees shows as 315.
  EXPECT_NEAR(right.GetTransform().EulerAngles().z, 315.0f, 1e-2f);
}

TEST_F(RigidBody2DTest, AKinematicBodyMovesOnlyByItsVelocity) {
  RigidBody2D& body = Body();
  body.SetBodyType(RigidbodyType2D::Kinematic);
  body.SetVelocity({1, 0});
  // Neither the impulse nor the force may reach a kinematic body, and gravity, left at its default
  // scale, may not either; y has to stay at 0.
  body.AddForce({0, 100}, ForceMode2D::Impulse);
  body.AddForce({0, 100});
  Steps(50);
  EXPECT_NEAR(body.GetTransform().Position().x, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(body.GetTransform().Position().y, 0.0f);
}

TEST_F(RigidBody2DTest, NothingMovesWhileTheGameIsPaused) {
  RigidBody2D& body = Body();
  body.SetAngularVelocity(30.0f);
  // Frames still run with a zero time scale, but no scaled time passes, so gravity has nothing to
  // act over.
  engine.Time().SetTimeScale(0.0f);
  Steps(10);
  EXPECT_FLOAT_EQ(body.GetTransform().Position().y, 0.0f);
  EXPECT_FLOAT_EQ(body.Velocity().y, 0.0f);
}

TEST_F(RigidBody2DTest, AChildBodyMovesInTheWorldUnderAMovedParent) {
  SceneObject& parent = engine.GetScene().CreateObject("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 1});
  RigidBody2D& body = Body();
  body.Object().SetParent(&parent);
  // Set after parenting, so the world start is x = 10 whatever SetParent does to the position. One
  // second at 1 unit/s ends at 11; a velocity applied in the parent's doubled space would end at
  // 12.
  body.GetTransform().SetPosition({10, 0, 0});
  body.SetGravityScale(0.0f);
  body.SetVelocity({1, 0});
  Steps(50);
  EXPECT_NEAR(body.GetTransform().Position().x, 11.0f, 1e-4f) << "world units, whatever the parent's scale";
}

}  // namespace
}  // namespace host
