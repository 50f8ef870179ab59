/*
 * Checks quaternion building, conversion and interpolation against rotations whose outcome is
 * known. Because q and -q are the same rotation, results are compared with SameRotation or by
 * turning a vector, not component by component. Euler angles get the most care: one rotation has
 * many triples, so the tests fix which one is read back, its range, and what happens where yaw and
 * roll can no longer be told apart.
 */
#include "host/math/quat.h"

#include <gtest/gtest.h>

#include "tests/host/math/math_matchers.h"

namespace host {
namespace {

using test::AnglesNear;
using test::Near;
using test::SameRotation;

struct AxisTurn {
  Vec3 axis;
  Vec3 input;
  Vec3 expected;
};

// Left-handed, y up: +90 about Up takes Forward to Right, about Right takes Up to
// Forward, about Forward takes Right to Up.
TEST(QuatTest, NinetyDegreeTurnsOfTheAxisVectors) {
  const AxisTurn cases[] = {
      {Vec3::Up(), Vec3::Forward(), Vec3::Right()},   {Vec3::Up(), Vec3::Right(), Vec3::Back()},
      {Vec3::Right(), Vec3::Up(), Vec3::Forward()},   {Vec3::Right(), Vec3::Forward(), Vec3::Down()},
      {Vec3::Forward(), Vec3::Right(), Vec3::Up()},   {Vec3::Forward(), Vec3::Up(), Vec3::Left()},
      {Vec3::Down(), Vec3::Forward(), Vec3::Left()},  {Vec3::Up(), Vec3::Up(), Vec3::Up()},
  };
  // Beside the six turns between axes, the table holds a turn about Down, which runs opposite to
  // Up, and a vector along its own axis, which must stay put.
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(Quat::AngleAxis(90.0f, c.axis) * c.input, c.expected))
        << "axis " << ::testing::PrintToString(c.axis) << " input " << ::testing::PrintToString(c.input);
  }
}

TEST(QuatTest, EulerAppliesZThenXThenY) {
  const Vec3 angles{30.0f, 45.0f, 60.0f};
  // A product applies its right factor first, so z stands last here to act first.
  const Quat composed = Quat::AngleAxis(angles.y, Vec3::Up()) * Quat::AngleAxis(angles.x, Vec3::Right()) *
                        Quat::AngleAxis(angles.z, Vec3::Forward());
  EXPECT_TRUE(SameRotation(Quat::Euler(angles), composed));
  EXPECT_TRUE(Near(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right()));
  EXPECT_TRUE(Near(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down()));
  // Roll first, then yaw: Right rolls to Up, which the yaw leaves alone.
  EXPECT_TRUE(Near(Quat::Euler(0, 90, 90) * Vec3::Right(), Vec3::Up()));
}

TEST(QuatTest, EulerAnglesReadsBackEveryAngleInZeroTo360) {
  // In each case x is at most 89 or at least 271, so the triple is already the canonical one and
  // can be compared directly with what is read back.
  const Vec3 cases[] = {{0, 0, 0},     {10, 20, 30},  {350, 200, 5},   {80, 300, 170},
                        {275, 90, 45}, {0, 359.5f, 0}, {45, 0, 180},   {89, 10, 20},
                        {271, 10, 20}};
  for (const Vec3& angles : cases) {
    const Vec3 back = Quat::Euler(angles).EulerAngles();
    EXPECT_TRUE(AnglesNear(back, angles, 2e-3f)) << ::testing::PrintToString(angles);
    // AnglesNear ignores whole turns, so the range from 0 up to but not including 360 needs its
    // own check.
    for (float degrees : {back.x, back.y, back.z}) {
      EXPECT_GE(degrees, 0.0f);
      EXPECT_LT(degrees, 360.0f);
    }
  }
}

TEST(QuatTest, EulerAnglesWrapsAndPicksTheCanonicalTriple) {
  // Near does not wrap, so -10 instead of 350 would fail here.
  EXPECT_TRUE(Near(Quat::Euler(-10, -20, -30).EulerAngles(), {350, 340, 330}, 1e-3f));
  EXPECT_TRUE(AnglesNear(Quat::Euler(370, 720, 0).EulerAngles(), {10, 0, 0}, 1e-3f));
  // x beyond 90 reads back as the equivalent (180 - x, y + 180, z + 180).
  EXPECT_TRUE(AnglesNear(Quat::Euler(120, 0, 0).EulerAngles(), {60, 180, 180}, 1e-3f));
  // Adding 360 to so small a negative angle rounds to exactly 360 in float, which lies outside the
  // range; the result has to stay below it.
  const Vec3 tinyNegative = Quat::Euler(0, -0.00001f, 0).EulerAngles();
  EXPECT_LT(tinyNegative.y, 360.0f);
  EXPECT_GE(tinyNegative.y, 0.0f);
}

TEST(QuatTest, EulerAnglesAtAndNearGimbalLockStillRebuildTheSameRotation) {
  const struct {
    Vec3 angles;
    bool locked;
  } cases[] = {{{90, 30, 20}, true},        {{270, 30, 20}, true},         {{90, 0, 0}, true},
               {{-90, 75, -15}, true},      {{90, 180, 180}, true},        {{89.99f, 123, 45}, false},
               {{89.9999f, 10, 300}, false}, {{270.0001f, 200, 100}, false}};
  // With x at 90 or 270, yaw and roll turn about the same axis and the original triple cannot be
  // recovered. The test therefore rebuilds the rotation from the angles read back and compares
  // that.
  for (const auto& c : cases) {
    const Quat q = Quat::Euler(c.angles);
    const Vec3 back = q.EulerAngles();
    EXPECT_TRUE(SameRotation(Quat::Euler(back), q, 2e-5f)) << ::testing::PrintToString(c.angles);
    // At the lock the roll is read as 0 and yaw carries the whole turn. Close to it, as at 89.99,
    // no such promise is made.
    if (c.locked) {
      EXPECT_NEAR(Scalar::DeltaAngle(0.0f, back.z), 0.0f, 1e-3f) << "roll folds into yaw at the lock";
    }
  }
}

TEST(QuatTest, AngleAxisRoundTripAndIdentity) {
  float degrees = -1;
  Vec3 axis;
  // The axis is given with length 2 and must come back with length 1.
  Quat::AngleAxis(120.0f, {0, 2, 0}).ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 120.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, Vec3::Up()));

  // A negative turn reads back as a positive one about the opposite axis: -90 about Right is 90
  // about Left.
  Quat::AngleAxis(-90.0f, Vec3::Right()).ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 90.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, Vec3::Left()));

  // No turn has no axis of its own, so only its unit length is checked, not its direction.
  Quat::Identity().ToAngleAxis(degrees, axis);
  EXPECT_EQ(degrees, 0.0f);
  EXPECT_NEAR(axis.Magnitude(), 1.0f, 1e-6f);

  // A zero axis cannot be normalised, so the turn is dropped altogether.
  EXPECT_TRUE(SameRotation(Quat::AngleAxis(45.0f, Vec3::Zero()), Quat::Identity()));
}

TEST(QuatTest, InverseUndoesAndProductAppliesRightFirst) {
  const Quat q = Quat::Euler(10, 20, 30);
  EXPECT_TRUE(SameRotation(q * q.Inverse(), Quat::Identity()));
  const Vec3 v{1, 2, 3};
  EXPECT_TRUE(Near(q.Inverse() * (q * v), v));
  const Quat yaw = Quat::AngleAxis(90, Vec3::Up());
  // Two turns that do not commute, so a product applied in the wrong order gives a different
  // direction.
  const Quat pitch = Quat::AngleAxis(90, Vec3::Right());
  // pitch first (Forward -> Down), then yaw leaves Down alone.
  EXPECT_TRUE(Near((yaw * pitch) * Vec3::Forward(), Vec3::Down()));
  EXPECT_TRUE(Near((yaw * pitch) * Vec3::Forward(), yaw * (pitch * Vec3::Forward())));
}

TEST(QuatTest, NormalizedOfZeroIsIdentity) {
  // A zero quaternion has no length to divide by and falls back to the identity.
  EXPECT_TRUE(SameRotation(Quat{0, 0, 0, 0}.Normalized(), Quat::Identity()));
  const Quat scaled{0, 0, 0, 5};
  EXPECT_TRUE(SameRotation(scaled.Normalized(), Quat::Identity()));
}

TEST(QuatTest, AngleBetweenRotations) {
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::AngleAxis(90, Vec3::Up())), 90.0f, 1e-3f);
  // The way through 180 is 10 + 10 = 20 degrees, not the 340 through 0.
  EXPECT_NEAR(Quat::Angle(Quat::AngleAxis(170, Vec3::Up()), Quat::AngleAxis(-170, Vec3::Up())), 20.0f, 1e-3f);
  const Quat q = Quat::Euler(1, 2, 3);
  // Negating all components leaves the rotation as it is, so the angle must be 0 and not 360.
  EXPECT_EQ(Quat::Angle(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0.0f);
}

TEST(QuatTest, SlerpTakesTheShortestPathAndClampsT) {
  const Quat from = Quat::AngleAxis(170, Vec3::Up());
  const Quat to = Quat::AngleAxis(-170, Vec3::Up());  // 20 degrees away through 180
  // Halfway along the short path is 170 + 10 = 180; the long path would pass through 0.
  EXPECT_TRUE(SameRotation(Quat::Slerp(from, to, 0.5f), Quat::AngleAxis(180, Vec3::Up())));
  EXPECT_TRUE(SameRotation(Quat::Lerp(from, to, 0.5f), Quat::AngleAxis(180, Vec3::Up())));

  const Quat a = Quat::Identity();
  const Quat b = Quat::AngleAxis(90, Vec3::Right());
  const Quat negatedB{-b.x, -b.y, -b.z, -b.w};
  // The dot product with the negated end is negative, so interpolation must flip a sign first;
  // otherwise it would take the long way instead of reaching 45 degrees.
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, negatedB, 0.5f), Quat::AngleAxis(45, Vec3::Right())));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 1.0f / 3.0f), Quat::AngleAxis(30, Vec3::Right())));
  // A t outside 0 to 1 stops at the nearer end for both Slerp and Lerp.
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, -1.0f), a));
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 5.0f), b));
  // Nearly equal rotations take the linear branch and still come out unit length.
  const Quat close = Quat::AngleAxis(0.5f, Vec3::Up());
  // The square root of the dot product of a quaternion with itself is its length.
  EXPECT_NEAR(std::sqrt(Quat::Dot(Quat::Slerp(a, close, 0.3f), Quat::Slerp(a, close, 0.3f))), 1.0f, 1e-6f);
}

TEST(QuatTest, LookRotationPointsForwardAndKeepsUpUp) {
  const struct {
    Vec3 forward;
    Vec3 up;
  } cases[] = {{Vec3::Forward(), Vec3::Up()}, {Vec3::Right(), Vec3::Up()}, {{1, 1, 1}, Vec3::Up()},
               {Vec3::Back(), Vec3::Up()},    {{0, -2, 5}, {0, 1, 1}},     {Vec3::Up(), Vec3::Forward()}};
  for (const auto& c : cases) {
    const Quat q = Quat::LookRotation(c.forward, c.up);
    EXPECT_TRUE(Near(q * Vec3::Forward(), c.forward.Normalized())) << ::testing::PrintToString(c.forward);
    // The requested up need not be at right angles to forward: {0, -2, 5} and {0, 1, 1} have dot
    // product 3. The resulting up is tilted until it is perpendicular, but stays on the requested
    // side.
    const Vec3 up = q * Vec3::Up();
    EXPECT_NEAR(Vec3::Dot(up, c.forward.Normalized()), 0.0f, 1e-5f);
    EXPECT_GT(Vec3::Dot(up, c.up), 0.0f) << "up stays on the side of the requested up";
  }
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Right()), Quat::AngleAxis(90, Vec3::Up())));
}

TEST(QuatTest, LookRotationDegenerateInputs) {
  // A zero forward names no direction, so the result is the identity.
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Zero()), Quat::Identity()));
  // Up parallel to forward: still looks along forward.
  EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Up()) * Vec3::Forward(), Vec3::Up()));
  EXPECT_TRUE(Near(Quat::LookRotation({0, -3, 0}) * Vec3::Forward(), Vec3::Down()));
}

TEST(QuatTest, FromToRotationTurnsTheFirstDirectionOntoTheSecond) {
  // The opposite pairs matter most: their cross product is zero and gives no axis, so the rotation
  // must find a perpendicular one. Lengths do not matter, as {0, 0.3, 0} to Down shows.
  const struct {
    Vec3 from;
    Vec3 to;
  } cases[] = {{Vec3::Forward(), Vec3::Right()}, {{1, 2, 3}, {-3, 0, 1}},     {Vec3::Up(), {0, 5, 0}},
               {Vec3::Right(), Vec3::Left()},    {Vec3::Forward(), Vec3::Back()}, {{0, 0.3f, 0}, Vec3::Down()}};
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(Quat::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized()))
        << ::testing::PrintToString(c.from) << " -> " << ::testing::PrintToString(c.to);
  }
  // A zero vector has no direction to turn from, which gives the identity.
  EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vec3::Zero(), Vec3::Up()), Quat::Identity()));
}

TEST(QuatTest, RotateTowardsLimitsTheStep) {
  const Quat from = Quat::Identity();
  const Quat to = Quat::AngleAxis(90, Vec3::Up());
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(from, to, 30), Quat::AngleAxis(30, Vec3::Up())));
  // A step of 200 is larger than the 90 degrees left, so it ends on the target without
  // overshooting.
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(from, to, 200), to));
  // A negative step turns away from the target, here to -30.
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(from, to, -30), Quat::AngleAxis(-30, Vec3::Up())));
  // With start and target equal there is no angle to divide the step by, and the rotation must
  // come back unchanged.
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(to, to, 5), to));
}

}  // namespace
}  // namespace host
