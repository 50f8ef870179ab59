/*
 * Checks the float helpers of Scalar against fixed inputs: comparison, rounding, conversion to
 * int, clamping, interpolation, wrapping and damped motion. The tests share no state, and the ones
 * built on a table stream the input into the failure message so that the failing row can be told.
 * SmoothDamp alone is tested over a run of calls, with a velocity the caller keeps between them.
 */
#include "host/math/scalar.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace host {
namespace {

TEST(ScalarTest, EpsilonIsTheSmallestDenormalNotFltEpsilon) {
  EXPECT_EQ(Scalar::kEpsilon, std::numeric_limits<float>::denorm_min());
  EXPECT_NE(Scalar::kEpsilon, FLT_EPSILON);
  // The factor 1e45 is beyond the range of float, so the product is formed in double.
  EXPECT_NEAR(static_cast<double>(Scalar::kEpsilon) * 1e45, 1.401298, 1e-6);
  EXPECT_FLOAT_EQ(Scalar::kRad2Deg * Scalar::kDeg2Rad, 1.0f);
}

struct ApproximatelyCase {
  float a;
  float b;
  bool expected;
};

// The tolerance grows with the larger operand: at 1000000 it is about 1, so a gap of 0.5 passes
// and a gap of 2 fails. Near zero that product vanishes and the denormal floor takes over.
TEST(ScalarTest, ApproximatelyIsRelativeWithADenormalFloor) {
  const ApproximatelyCase cases[] = {
      {1.0f, 1.0f, true},
      {1.0f, 1.0000005f, true},    // within one millionth of the larger
      {1.0f, 1.000002f, false},
      {1000000.0f, 1000000.5f, true},
      {1000000.0f, 1000002.0f, false},
      {0.0f, 0.0f, true},
      {0.0f, 1e-44f, true},         // below 8 denormals
      {0.0f, 1e-40f, false},        // a tolerance of FLT_EPSILON would wrongly accept this
      {0.0f, FLT_EPSILON, false},
      {-1.0f, 1.0f, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scalar::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    // Swapping the arguments must not change the answer, so the tolerance cannot hang on the first
    // one alone.
    EXPECT_EQ(Scalar::Approximately(c.b, c.a), c.expected) << "symmetric: " << c.b << " vs " << c.a;
  }
}

TEST(ScalarTest, RoundGoesHalvesToEven) {
  // 0.49999997 is the largest float below one half. Adding 0.5 to it gives 1.0 in float
  // arithmetic, so rounding by floor(x + 0.5) would return 1 here instead of 0.
  const struct {
    float in;
    float out;
  } cases[] = {{0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {3.5f, 4.0f}, {-0.5f, -0.0f}, {-1.5f, -2.0f},
               {-2.5f, -2.0f}, {0.49999997f, 0.0f}, {2.6f, 3.0f}, {-2.6f, -3.0f}, {7.0f, 7.0f}};
  for (const auto& c : cases) {
    EXPECT_EQ(Scalar::Round(c.in), c.out) << c.in;
    EXPECT_EQ(Scalar::RoundToInt(c.in), static_cast<int32_t>(c.out)) << c.in;
  }
  // The table cannot show this, because -0.0f == 0.0f holds; only the sign bit tells the two
  // apart.
  EXPECT_TRUE(std::signbit(Scalar::Round(-0.5f)));
}

TEST(ScalarTest, FloorAndCeilAreTrueFloorAndCeilOnWholeAndFractionalValues) {
  // The negative fractions rule out a plain cast, which drops the fraction: -2.1 would become -2,
  // while its floor is -3. 16777216 is 2^24, above which a float can no longer hold every integer.
  const struct {
    float in;
    int32_t floor;
    int32_t ceil;
  } cases[] = {{3.0f, 3, 3}, {-3.0f, -3, -3}, {0.0f, 0, 0}, {-0.0f, 0, 0}, {2.1f, 2, 3},
               {-2.1f, -3, -2}, {0.999f, 0, 1}, {-0.001f, -1, 0}, {16777216.0f, 16777216, 16777216}};
  for (const auto& c : cases) {
    EXPECT_EQ(Scalar::FloorToInt(c.in), c.floor) << c.in;
    EXPECT_EQ(Scalar::CeilToInt(c.in), c.ceil) << c.in;
  }
}

// In C++ a cast from a float outside the int range is undefined behaviour, so the limits have to
// be applied before the cast.
TEST(ScalarTest, IntConversionsSaturateInsteadOfOverflowing) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(Scalar::RoundToInt(3e9f), kMax);
  EXPECT_EQ(Scalar::FloorToInt(-3e9f), kMin);
  EXPECT_EQ(Scalar::CeilToInt(Scalar::kInfinity), kMax);
  // -2^31 is exactly representable and still in range, so this is the boundary value itself rather
  // than a saturated one.
  EXPECT_EQ(Scalar::RoundToInt(-2147483648.0f), kMin);
  // NaN compares false with both limits, so range checks alone do not catch it.
  EXPECT_EQ(Scalar::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  // 2^31 is one past the largest int, and it is also what that int becomes when converted to
  // float.
  EXPECT_EQ(Scalar::TruncToInt(2147483648.0f), kMax);
  EXPECT_EQ(Scalar::TruncToInt(-Scalar::kInfinity), kMin);
  EXPECT_EQ(Scalar::TruncToInt(99.9f), 99) << "toward zero, as a cast";
  EXPECT_EQ(Scalar::TruncToInt(-99.9f), -99);
}

TEST(ScalarTest, ClampPrefersMinWhenTheRangeIsInverted) {
  EXPECT_EQ(Scalar::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Scalar::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
  // With min 1 and max 0, the value 0.5 violates both bounds. Testing min first gives 1; applying
  // max last would give 0.
  EXPECT_EQ(Scalar::Clamp(0.5f, 1.0f, 0.0f), 1.0f);  // below min: min
  EXPECT_EQ(Scalar::Clamp(7, 1, 5), 5);
  EXPECT_EQ(Scalar::Clamp01(-0.1f), 0.0f);
}

TEST(ScalarTest, LerpClampsButLerpUnclampedExtrapolates) {
  EXPECT_EQ(Scalar::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
  EXPECT_EQ(Scalar::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
  // 10 + (20 - 10) * 1.5 = 25, past the end that Lerp stops at.
  EXPECT_EQ(Scalar::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
  EXPECT_EQ(Scalar::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  // The raw fraction is (30 - 10) / (20 - 10) = 2, which is clamped to 1.
  EXPECT_EQ(Scalar::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  EXPECT_EQ(Scalar::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);  // no division by zero
}

TEST(ScalarTest, SignOfZeroIsOne) {
  EXPECT_EQ(Scalar::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so a result taken from the sign bit would fail here.
  EXPECT_EQ(Scalar::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Scalar::Sign(-2.0f), -1.0f);
}

TEST(ScalarTest, MoveTowardsStopsAtTheTarget) {
  EXPECT_EQ(Scalar::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(Scalar::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  // Only 1 is left to go, less than the step of 3, so the result is the target and not 12.
  EXPECT_EQ(Scalar::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(ScalarTest, RepeatPingPongAndAngleWrapping) {
  // Repeat rounds the quotient down, so -1 becomes -1 + 3 = 2, where fmod would give -1. PingPong
  // folds a period of 6: 4 lies 1 past the peak at 3 and comes back as 2.
  const struct {
    float t;
    float repeat;    // Repeat(t, 3)
    float pingPong;  // PingPong(t, 3)
  } cases[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {3.0f, 0.0f, 3.0f}, {4.0f, 1.0f, 2.0f},
               {6.0f, 0.0f, 0.0f}, {-1.0f, 2.0f, 1.0f}, {7.5f, 1.5f, 1.5f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Scalar::Repeat(c.t, 3.0f), c.repeat) << c.t;
    EXPECT_FLOAT_EQ(Scalar::PingPong(c.t, 3.0f), c.pingPong) << c.t;
  }
  EXPECT_FLOAT_EQ(Scalar::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Scalar::DeltaAngle(10.0f, 350.0f), -20.0f);
  // A half turn comes out as +180, not -180, also after a whole extra turn as in the next line.
  EXPECT_FLOAT_EQ(Scalar::DeltaAngle(0.0f, 180.0f), 180.0f);
  EXPECT_FLOAT_EQ(Scalar::DeltaAngle(0.0f, 540.0f), 180.0f);
  // The shortest turn of 20 is scaled and added to the start without wrapping: 350 + 20 * 0.5 =
  // 360, not 0. In the next line the fraction 2 is clamped to 1, which gives 370.
  EXPECT_FLOAT_EQ(Scalar::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Scalar::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
}

TEST(ScalarTest, SmoothStepEasesAndClamps) {
  EXPECT_EQ(Scalar::SmoothStep(2.0f, 4.0f, 0.0f), 2.0f);
  EXPECT_EQ(Scalar::SmoothStep(2.0f, 4.0f, 1.0f), 4.0f);
  EXPECT_FLOAT_EQ(Scalar::SmoothStep(2.0f, 4.0f, 0.5f), 3.0f);
  // t * t * (3 - 2 * t) at 0.25 is 0.0625 * 2.5 = 0.15625.
  EXPECT_FLOAT_EQ(Scalar::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
  EXPECT_EQ(Scalar::SmoothStep(2.0f, 4.0f, 7.0f), 4.0f);
}

TEST(ScalarTest, SmoothDampApproachesWithoutOvershootAndSettles) {
  float value = 0.0f;
  float velocity = 0.0f;
  float previous = value;
  // 300 frames of 1/60 s are 5 s, more than 16 times the smoothing time of 0.3 s, which leaves
  // ample room to settle. The velocity must be the same variable throughout, as each call
  // continues from the last.
  for (int frame = 0; frame < 300; ++frame) {
    value = Scalar::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    ASSERT_GE(value, previous) << "frame " << frame;
    ASSERT_LE(value, 10.0f) << "frame " << frame;
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(ScalarTest, SmoothDampLimitsSpeedAndSurvivesAZeroStep) {
  float velocity = 0.0f;
  const float step = Scalar::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 0.1f, 5.0f);
  // At a top speed of 5 for 0.1 s the value may move 0.5 at most, although the target is 100 away;
  // the 1e-4 allows for rounding.
  EXPECT_LE(step, 5.0f * 0.1f + 1e-4f);

  // Cleared so that the speed gained in the first call does not enter the next.
  velocity = 0.0f;
  EXPECT_EQ(Scalar::SmoothDamp(3.0f, 3.0f, velocity, 0.5f, 0.0f), 3.0f);
  EXPECT_EQ(velocity, 0.0f);  // no 0 / 0
}

}  // namespace
}  // namespace host
