/*
 * Compares the easing functions and the keyed animation curve with values worked out by hand.
 * EaseValue maps progress from 0 to 1 onto an eased value that may leave that range on the way, as
 * the Back and Elastic cases do. AnimationCurve interpolates between keys kept in time order, each
 * given as time, value, in-tangent and out-tangent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/tween/curve.h"
#include "host/tween/ease.h"

namespace host {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, ValuesAtKnownPoints) {
  // The rows check each other: at 0.5 an Out ease is 1 minus its In ease, and most InOut eases at
  // 0.25 are half of the In ease at 0.5, as with InOutBounce, 0.234375 / 2 = 0.1171875. InOutBack
  // does not follow this halving.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.75f, 0.984375f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.13397460f},
      {Ease::OutCirc, 0.5f, 0.86602540f},
      {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const EaseCase& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
}

// The loop needs the enum values from Linear to InOutBounce to be contiguous. The tolerance is
// tight enough to matter for InExpo: 2^(10(t - 1)) gives 0.03125 at 0.5 but about 0.001 at 0, so
// the start has to be exactly handled.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f) << e;
    EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f) << e;
  }
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndFlatOutside) {
  const AnimationCurve curve{{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {2.0f, -1.0f, 0.0f, 0.0f}};
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.75f);  // 0.125 * out-tangent 2 + half of the value
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 0.0f);  // flat tangents: halfway between 1 and -1
  // Outside the keys the end values hold; the first key's out-tangent of 2 is not extended
  // backwards, which would give -6 here.
  EXPECT_FLOAT_EQ(curve.Evaluate(-3.0f), 0.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(9.0f), -1.0f);
}

TEST(AnimationCurveTest, EasyConstructors) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
  const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  for (float t : {0.0f, 0.25f, 0.6f, 1.0f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
  // Flat tangents at both ends reduce the curve to 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 =
  // 0.15625.
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
  // A line over an empty range has no slope to take; it stays finite.
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurveTest, EdgeShapes) {
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
  EXPECT_FLOAT_EQ((AnimationCurve{{0.3f, 7.0f}}).Evaluate(0.9f), 7.0f);

  const float step = std::numeric_limits<float>::infinity();
  // An infinite tangent turns the span into a step: the left value holds until the next key's own
  // time. Putting infinity through the Hermite formula would give no finite result.
  const AnimationCurve stepped{{0.0f, 1.0f, 0.0f, step}, {1.0f, 3.0f, 0.0f, 0.0f}};
  EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 1.0f);
  EXPECT_FLOAT_EQ(stepped.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
  AnimationCurve curve{{1.0f, 10.0f}, {0.0f, 0.0f}};
  EXPECT_FLOAT_EQ(curve.Keys().front().time, 0.0f);
  EXPECT_EQ(curve.AddKey({0.5f, 5.0f}), 1);
  // AddKey returns the index at which the key was placed, or -1 when a key already has that time.
  // The earlier key then stays as it was, so the value at 0.5 remains 5.
  EXPECT_EQ(curve.AddKey({0.5f, 9.0f}), -1);
  ASSERT_EQ(curve.Length(), 3u);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
}

}  // namespace
}  // namespace host
