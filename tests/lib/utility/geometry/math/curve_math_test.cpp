/*
 * Checks curve and quaternion maths, including several copies of the same toolbox in different
 * namespaces, which must agree with one another. Rotations are mostly about the y axis, so that
 * expected results are plain angles: the middle between 10 and 40 degrees has to be 25. Special
 * attention goes to inputs where a formula would divide by zero, such as equal or opposite
 * quaternions, the zero quaternion and an empty ease-out.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "lib/utility/geometry/math/curve_math.h"

namespace {

namespace CM = Kovra::Mathx::CMath;
namespace MU = Kovra::Mathx::X32556::MathUtils;
using host::Quat;
using host::Vec3;

// Compares component by component, so q and -q count as different although they describe the same
// rotation; tests therefore pin the sign too.
void ExpectQuat(Quat got, Quat want, float tolerance = 1e-5f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
  EXPECT_NEAR(got.w, want.w, tolerance);
}

TEST(CMathTest, CurvesMeetTheirEndPoints) {
  const Vec3 p{0, 0, 0}, a{1, 2, 0}, b{3, 2, 0}, q{4, 0, 0};
  EXPECT_EQ(CM::CalculateBezier(0, p, a, b, q), p);
  EXPECT_EQ(CM::CalculateBezier(1, p, a, b, q), q);
  // The weights at one half are 1, 3, 3 and 1 eighths: x = (0 + 3 + 9 + 4) / 8 = 2 and y = (6 + 6)
  // / 8 = 1.5.
  EXPECT_EQ(CM::CalculateBezier(0.5f, p, a, b, q), (Vec3{2, 1.5f, 0}));
  // The curve ends at the third argument, not at the fourth, which is a control value.
  EXPECT_FLOAT_EQ(CM::CalculateCubic(1.0f, 2.0f, 3.0f, 4.0f, 1.0f), 3.0f);
  // The first control value of the float cubic is q: 0.125 + 3·0.125·4 + 3·0.125·2 + 0.125·3.
  EXPECT_FLOAT_EQ(CM::CalculateCubic(1.0f, 2.0f, 3.0f, 4.0f, 0.5f), 0.125f + 1.5f + 0.75f + 0.375f);
  EXPECT_EQ(CM::CalculateCatmullRom(p, a, b, q, 0), a);
  EXPECT_EQ(CM::CalculateCatmullRom(p, a, b, q, 1), b);
  // Tension 1 removes the tangents, so halfway lies the plain midpoint of a and b.
  EXPECT_EQ(CM::CalculateHermite(p, a, b, q, 0.5f, 1.0f, 0.0f), (a + b) * 0.5f);
  // Tension 0 and bias 0 is Catmull-Rom.
  EXPECT_EQ(CM::CalculateHermite(p, a, b, q, 0.3f, 0.0f, 0.0f), CM::CalculateCatmullRom(p, a, b, q, 0.3f));
  EXPECT_FLOAT_EQ(CM::CalculateHermite(0.0f, 1.0f, 2.0f, 3.0f, 0.5f, 0.0f, 0.0f), 1.5f);
  EXPECT_FLOAT_EQ(CM::SmoothStep(0.5f), 0.5f);
}

TEST(CMathTest, QuaternionCalculus) {
  const Quat turn = Quat::AngleAxis(90, {0, 1, 0});
  // Equal inputs enclose an angle of 0, whose sine cannot be used as a divisor; the result has to
  // be the input itself.
  ExpectQuat(CM::Slerp(turn, turn, 0.3f), turn);
  // q and -q: the perpendicular branch, which ends at (−p.y, p.x, −p.w, p.z).
  const Quat minus{-turn.x, -turn.y, -turn.z, -turn.w};
  ExpectQuat(CM::Slerp(turn, minus, 1.0f), {-turn.y, turn.x, -turn.w, turn.z});
  const Quat half = CM::Slerp(Quat::Identity(), turn, 0.5f);
  ExpectQuat(half, Quat::AngleAxis(45, {0, 1, 0}));
  const Quat n = CM::Nlerp(Quat::Identity(), turn, 0.5f);
  // Nlerp blends the components linearly, which shortens the quaternion, so this checks that it is
  // scaled back to length 1.
  EXPECT_NEAR(MU::GetLength(n), 1.0f, 1e-6f);
  // A quaternion of length zero has no direction to normalise and becomes the identity.
  ExpectQuat(CM::Normalize({0, 0, 0, 0}), Quat::Identity());
  // The identity has no rotation axis, so its logarithm must be all zeros, and Exp has to turn
  // that back into the identity.
  ExpectQuat(CM::Log(Quat::Identity()), {0, 0, 0, 0});
  ExpectQuat(CM::Exp({0, 0, 0, 0}), Quat::Identity());
  ExpectQuat(CM::Exp(CM::Log(turn)), turn);
  ExpectQuat(CM::GetQuatConjugate({1, 2, 3, 4}), {-1, -2, -3, 4});
  // Squad through evenly spaced keys about one axis follows the slerp.
  const Quat k0 = Quat::AngleAxis(-30, {0, 1, 0}), k1 = Quat::Identity(), k2 = Quat::AngleAxis(30, {0, 1, 0}),
             k3 = Quat::AngleAxis(60, {0, 1, 0});
  // The argument order is start, the key before it, the key after the end, and the end last.
  // Halfway between 0 and 30 degrees is 15.
  ExpectQuat(CM::CalculateCubic(k1, k0, k3, k2, 0.5f), Quat::AngleAxis(15, {0, 1, 0}), 1e-4f);
  ExpectQuat(CM::CalculateCubic(k1, k0, k3, k2, 1.0f), k2, 1e-4f);
}

TEST(CMathTest, SignedAndClampedAngles) {
  // The sign is that of from · (up × (to − from)): forward to right gives (0,0,1)·(−1,0,−1)/√2 < 0.
  EXPECT_NEAR(CM::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), -90, 1e-3f);
  EXPECT_NEAR(CM::SignedAngle({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), 90, 1e-3f);
  const struct {
    float angle, min, max, want;
  } cases[] = {
      {50, -30, 30, 30}, {-50, -30, 30, -30}, {10, -30, 30, 10},
      // An asymmetric range clamps into [min, max] itself.
      {5, 10, 80, 10}, {90, 10, 80, 80}, {45, 10, 80, 45},
      {370, 0, 20, 10}, {-370, -20, 0, -10},
  };
  // Whole turns are removed before clamping, so 370 in the range 0 to 20 is 10 and not 20, and
  // -370 becomes -10.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(CM::ClampAngle(c.angle, c.min, c.max), c.want) << c.angle;
}

TEST(MathUtilsTest, RangesAndColours) {
  EXPECT_TRUE(MU::IsInsideRange(host::Vec2{0, 1}, {0, 0}, {1, 1}));
  EXPECT_FALSE(MU::IsInsideRange(host::Vec2{0, 1.1f}, {0, 0}, {1, 1}));
  EXPECT_TRUE(MU::IsInsideRange(Vec3{1, 1, 1}, {0, 0, 0}, {1, 1, 1}));
  // The tolerance itself is excluded: a difference of exactly 0.5 is not close, 0.4 is.
  EXPECT_FALSE(MU::IsCloseTo({0, 0, 0, 0}, {0.5f, 0, 0, 0}, 0.5f));
  EXPECT_TRUE(MU::IsCloseTo({0, 0, 0, 0}, {0.4f, 0, 0, 0}, 0.5f));
  // Only the alpha differs, by a full 1, and this variant leaves it out of the comparison.
  EXPECT_TRUE(MU::IsCloseToNoAlpha({0, 0, 0, 0}, {0, 0, 0, 1}, 0.5f));
  EXPECT_EQ(MU::Multiply({1, 2, 3}, {2, 3, 4}), (Vec3{2, 6, 12}));
  // The offset from the pivot is (0, 0, 1); turned by 90 degrees about y it becomes (1, 0, 0), and
  // adding the pivot gives (2, 0, 0).
  EXPECT_EQ(MU::RotateAroundPoint(Quat::AngleAxis(90, {0, 1, 0}), {1, 0, 1}, {1, 0, 0}), (Vec3{2, 0, 0}));
}

TEST(MathUtilsTest, QuaternionToolboxAgreesAcrossItsCopies) {
  const Quat q0 = Quat::AngleAxis(10, {0, 1, 0}), q1 = Quat::AngleAxis(40, {0, 1, 0}),
             q2 = Quat::AngleAxis(70, {0, 1, 0});
  ExpectQuat(MU::GetExp(MU::GetLog(q1)), q1);
  // Evenly spaced keys: the intermediate is the key itself.
  ExpectQuat(MU::GetSquadIntermediate(q0, q1, q2), q1, 1e-4f);
  // With the keys themselves as intermediates the curve reduces to a slerp, and halfway from 10 to
  // 40 degrees is 25.
  ExpectQuat(MU::GetQuaternionSquad(0.5f, q0, q1, q0, q1), Quat::AngleAxis(25, {0, 1, 0}), 1e-4f);
  namespace A = Kovra::Mathx::G654653::MathUtils;
  namespace B = Kovra::Mathx::G7782::MathUtils;
  ExpectQuat(A::GetSquadIntermediate(q0, q1, q2), MU::GetSquadIntermediate(q0, q1, q2));
  ExpectQuat(B::Slerp(q0, q2, 0.25f), MU::Slerp(q0, q2, 0.25f));
  // All four components count towards the length: √(1 + 4 + 4 + 16) = 5.
  EXPECT_FLOAT_EQ(A::GetQuatLength({1, 2, 2, 4}), 5);
  ExpectQuat(B::GetQuatConjugate({1, 2, 3, 4}), {-1, -2, -3, 4});
  ExpectQuat(A::GetQuatSquad(0.5f, q0, q1, q0, q1), MU::GetQuaternionSquad(0.5f, q0, q1, q0, q1));
}

TEST(MathUtilsTest, EaseRunsFromZeroToOne) {
  // The easing in ends at k1 and the easing out starts at k2. The rows cover a usual profile, one
  // without a constant stretch between them, one without ease-in, one without ease-out, and one
  // with neither.
  const struct {
    float k1, k2;
  } profiles[] = {{0.2f, 0.8f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {0.3f, 1.0f}, {0.0f, 1.0f}};
  for (const auto& p : profiles) {
    EXPECT_NEAR(MU::Ease(0, p.k1, p.k2), 0, 1e-6f) << p.k1 << " " << p.k2;
    // An empty ease-out (k2 = 1) must still end at 1 rather than 0/0.
    EXPECT_NEAR(MU::Ease(1, p.k1, p.k2), 1, 1e-6f) << p.k1 << " " << p.k2;
    float previous = 0;
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
      const float v = MU::Ease(t, p.k1, p.k2);
      // The ease may stand still but must never run backwards, also where one phase passes into
      // the next.
      EXPECT_GE(v, previous);
      previous = v;
    }
  }
  // The profile 0.2 / 0.8 is symmetric, so half of the time must give half of the way in this copy
  // as well.
  EXPECT_NEAR(Kovra::Mathx::G7782::MathUtils::Ease(0.5f, 0.2f, 0.8f), 0.5f, 1e-5f);
}

}  // namespace
