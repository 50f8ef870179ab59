/*
 * Checks Vec2, Vec3 and Vec4 against hand-worked results for length, comparison, products,
 * interpolation and conversion. EXPECT_EQ on vectors goes through their own operator==, which
 * accepts points closer than about 1e-5, so these checks are not bit-exact. Near, from the shared
 * matchers, compares the table of normalized vectors instead.
 */
#include <gtest/gtest.h>

#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/math/vec4.h"
#include "tests/host/math/math_matchers.h"

namespace host {
namespace {

using test::Near;

TEST(VectorTest, NormalizedGivesZeroAtOrBelowTheMinimumLength) {
  const struct {
    Vec3 in;
    Vec3 expected;
  } cases[] = {{{3, 0, 4}, {0.6f, 0, 0.8f}},
               {{0, 0, 0}, {0, 0, 0}},
               {{0.00001f, 0, 0}, {0, 0, 0}},  // exactly at the threshold
               {{0.00002f, 0, 0}, {1, 0, 0}}};
  for (const auto& c : cases) EXPECT_TRUE(Near(c.in.Normalized(), c.expected));
  // Half the threshold of 1e-5, so the answer is zero; dividing by the length would have given (1,
  // 0).
  EXPECT_EQ((Vec2{0.000005f, 0}).Normalized(), Vec2::Zero());
  EXPECT_EQ((Vec4{0, 0, 0, 2}).Normalized(), (Vec4{0, 0, 0, 1}));
}

// Such an equality is not transitive: two steps of 0.000008 each compare equal (6.4e-11), but
// their sum of 0.000016 does not (2.56e-10).
TEST(VectorTest, EqualityIsASquaredDistanceBelow1eMinus10) {
  EXPECT_TRUE((Vec3{1, 2, 3} == Vec3{1.000005f, 2, 3}));  // squared distance 2.5e-11
  EXPECT_FALSE((Vec3{1, 2, 3} == Vec3{1.00002f, 2, 3}));  // 4e-10
  EXPECT_TRUE((Vec3{1, 2, 3} != Vec3{1.00002f, 2, 3}));
  EXPECT_TRUE((Vec2{0, 0} == Vec2{0.000005f, 0}));
  EXPECT_FALSE((Vec2{0, 0} == Vec2{0.00002f, 0}));
}

TEST(VectorTest, CrossFollowsTheComponentFormula) {
  EXPECT_EQ(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
  EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
  EXPECT_EQ(Vec3::Cross(Vec3::Forward(), Vec3::Right()), Vec3::Up());
  // x = 2*6 - 3*5 = -3, y = 3*4 - 1*6 = 6, z = 1*5 - 2*4 = -3. Swapping the operands would flip
  // every sign.
  EXPECT_EQ(Vec3::Cross(Vec3{1, 2, 3}, Vec3{4, 5, 6}), (Vec3{-3, 6, -3}));
}

TEST(VectorTest, AngleIsUnsignedDegreesAndNinetyForAZeroVector) {
  // A zero vector has no direction and would divide by a zero length; the 90 degrees correspond to
  // a cosine of 0.
  const struct {
    Vec3 from;
    Vec3 to;
    float degrees;
  } cases[] = {{Vec3::Right(), Vec3::Up(), 90},      {Vec3::Right(), Vec3::Left(), 180},
               {Vec3::Right(), {1, 1, 0}, 45},       {{0, 0, 5}, {0, 0, 2}, 0},
               {Vec3::Zero(), Vec3::Up(), 90},       {Vec3::Zero(), Vec3::Zero(), 90},
               {{0.1f, 0.7f, 0.3f}, {0.1f, 0.7f, 0.3f}, 0}};  // the cosine is clamped, never NaN
  for (const auto& c : cases) {
    EXPECT_NEAR(Vec3::Angle(c.from, c.to), c.degrees, 1e-3f) << ::testing::PrintToString(c.from);
  }
  // A clockwise quarter turn still gives +90, since the angle carries no sign.
  EXPECT_NEAR(Vec2::Angle({1, 0}, {0, -1}), 90.0f, 1e-4f);
  EXPECT_NEAR(Vec2::Angle({0, 0}, {0, 1}), 90.0f, 1e-4f);
}

TEST(VectorTest, LerpClampsAndLerpUnclampedDoesNot) {
  const Vec3 a{0, 0, 0};
  const Vec3 b{10, 20, 30};
  EXPECT_EQ(Vec3::Lerp(a, b, 2.0f), b);
  EXPECT_EQ(Vec3::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vec3::Lerp(a, b, 0.5f), (Vec3{5, 10, 15}));
  EXPECT_EQ(Vec3::LerpUnclamped(a, b, 2.0f), (Vec3{20, 40, 60}));
  EXPECT_EQ(Vec2::Lerp({0, 0}, {4, 4}, 3.0f), (Vec2{4, 4}));
  // The fourth component is interpolated and clamped like the others.
  EXPECT_EQ(Vec4::Lerp({}, {1, 1, 1, 1}, 9.0f), Vec4::One());
}

TEST(VectorTest, MoveTowardsStepsAlongTheLineAndStopsAtTheTarget) {
  EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3.0f), (Vec3{0, 0, 3}));
  EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {0, 0, 10}, 30.0f), (Vec3{0, 0, 10}));
  // The distance is 5, so a step of 2.5 goes half of the way.
  EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), (Vec3{1.5f, 2, 0}));
  EXPECT_EQ(Vec2::MoveTowards({1, 1}, {1, 1}, 1.0f), (Vec2{1, 1}));  // no division by a zero distance
  // The whole distance lies in w, so leaving that component out of the length would break this.
  EXPECT_EQ(Vec4::MoveTowards({}, {0, 0, 0, 8}, 2.0f), (Vec4{0, 0, 0, 2}));
}

TEST(VectorTest, ProjectAndClampMagnitude) {
  // The dot product 8 over the squared length 4 gives 2, and 2 * (0, 2, 0) is (0, 4, 0). The
  // target need not be a unit vector, and a zero one gives zero in the next line.
  EXPECT_EQ(Vec3::Project({3, 4, 5}, {0, 2, 0}), (Vec3{0, 4, 0}));
  EXPECT_EQ(Vec3::Project({3, 4, 5}, Vec3::Zero()), Vec3::Zero());
  EXPECT_EQ(Vec3::ClampMagnitude({0, 0, 10}, 2.0f), (Vec3{0, 0, 2}));
  // A vector already shorter than the limit keeps its length; it is not stretched to 2.
  EXPECT_EQ(Vec3::ClampMagnitude({0, 0, 1}, 2.0f), (Vec3{0, 0, 1}));
}

TEST(VectorTest, ConversionsBetweenDimensions) {
  // The conversion is implicit and sets z to 0, which is also what lets a Vec2 be added to a Vec3
  // below.
  const Vec3 widened = Vec2{1, 2};
  EXPECT_EQ(widened, (Vec3{1, 2, 0}));
  EXPECT_EQ((Vec3{1, 2, 3}.XY()), (Vec2{1, 2}));
  EXPECT_EQ((Vec3{1, 2} + Vec2{1, 1}), (Vec3{2, 3, 0}));
  EXPECT_EQ(Vec4::FromVec3({1, 2, 3}, 1.0f).XYZ(), (Vec3{1, 2, 3}));
}

TEST(VectorTest, ArithmeticAndScale) {
  Vec3 v{1, 2, 3};
  v += {1, 1, 1};
  v *= 2.0f;
  EXPECT_EQ(v, (Vec3{4, 6, 8}));
  // Half of v is (2, 3, 4), less one in each component.
  EXPECT_EQ(0.5f * v - Vec3::One(), (Vec3{1, 2, 3}));
  EXPECT_EQ(-v / 2.0f, (Vec3{-2, -3, -4}));
  EXPECT_EQ(Vec3::Scale({1, 2, 3}, {2, 3, 4}), (Vec3{2, 6, 12}));
  EXPECT_FLOAT_EQ(Vec3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
  EXPECT_FLOAT_EQ(Vec2::Dot({1, 2}, {3, 4}), 11.0f);
}

}  // namespace
}  // namespace host
