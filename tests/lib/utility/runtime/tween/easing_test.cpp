/*
 * Checks the easing formulas at points where the right result can be worked out by hand. The Tween
 * equations take time, start, change and duration and return a value, whereas the Easing functions
 * map a progress from 0 to 1 onto a curve chosen by type. The lerps combine such a curve with a
 * range of values. Exact comparison is used where a formula must hit a value without rounding
 * error, and a tolerance elsewhere.
 */
#include "lib/utility/runtime/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/errors/exceptions.h"

namespace Kovra::Tweening {
namespace {

using Equation = float (*)(float, float, float, float);

// At time 2 of 2 the result must be start plus change, 3 + 5 = 8. The exponential curve contains a
// power of two that never becomes 0, so an exact 8 or 3 depends on the ends being handled apart
// from the formula.
TEST(TweenEquations, ExactEndsWhereTheFormulasSpecialCaseThem) {
  EXPECT_EQ(Tween::ExpoEaseOut(2.0f, 3.0f, 5.0f, 2.0f), 8.0f);
  EXPECT_EQ(Tween::ExpoEaseIn(0.0f, 3.0f, 5.0f, 2.0f), 3.0f);
  EXPECT_EQ(Tween::ElasticEaseInOut(2.0f, 3.0f, 5.0f, 2.0f), 8.0f);
  EXPECT_FLOAT_EQ(Tween::BounceEaseOut(2.0f, 0.0f, 1.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Tween::Linear(1.0f, 2.0f, 4.0f, 2.0f), 4.0f);
}

// Halfway through, at time 1 of 2, half the change has been made: 10 + 4 / 2 = 12. Elastic and
// Bounce only come within 0.01 of it, so they are not compared exactly.
TEST(TweenEquations, OutInFormsPassTheMidpoint) {
  struct Case {
    const char* name;
    Equation outIn;
    bool exact;
  };
  const Case cases[] = {
      {"Quad", Tween::QuadEaseOutIn, true},       {"Cubic", Tween::CubicEaseOutIn, true},
      {"Quart", Tween::QuartEaseOutIn, true},     {"Quint", Tween::QuintEaseOutIn, true},
      {"Sine", Tween::SineEaseOutIn, true},       {"Expo", Tween::ExpoEaseOutIn, true},
      {"Circ", Tween::CircEaseOutIn, true},       {"Back", Tween::BackEaseOutIn, true},
      {"Elastic", Tween::ElasticEaseOutIn, false}, {"Bounce", Tween::BounceEaseOutIn, false},
  };
  for (const Case& c : cases) {
    const float mid = c.outIn(1.0f, 10.0f, 4.0f, 2.0f);
    if (c.exact) {
      EXPECT_EQ(mid, 12.0f) << c.name;
    } else {
      EXPECT_NEAR(mid, 12.0f, 0.01f) << c.name;
    }
  }
}

// The third argument is the change, not the end value: starting at 1 with a change of 2, the
// curves must end at 3.
TEST(TweenEquations, InOutFormsRunFromStartToEnd) {
  const Equation inOuts[] = {Tween::QuadEaseInOut, Tween::CubicEaseInOut, Tween::QuartEaseInOut,
                             Tween::QuintEaseInOut, Tween::SineEaseInOut, Tween::CircEaseInOut,
                             Tween::BackEaseInOut,  Tween::BounceEaseInOut};
  for (Equation f : inOuts) {
    EXPECT_NEAR(f(0.0f, 1.0f, 2.0f, 3.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(f(3.0f, 1.0f, 2.0f, 3.0f), 3.0f, 1e-5f);
  }
}

// Bad input is neither clamped nor refused. A zero duration at time 0 divides 0 by 0, and time 3
// of 1 makes the circular formula take the root of 1 - 9, so both give NaN.
TEST(TweenEquations, ZeroDurationYieldsTheDivisionResult) {
  EXPECT_TRUE(std::isnan(Tween::QuadEaseIn(0.0f, 0.0f, 1.0f, 0.0f)));
  EXPECT_TRUE(std::isnan(Tween::CircEaseIn(3.0f, 0.0f, 1.0f, 1.0f)));
}

// Step switches at 0.5 itself, not just after it. Ease-out is ease-in mirrored, 1 - (1 - s)^n, and
// ease-in-out joins two half-size curves: for Quartic, 0.3 gives 0.6^4 / 2 = 0.0648.
TEST(Easing, TypedCurves) {
  EXPECT_EQ(Easing::EaseIn(0.5, EasingType::Step), 1.0f);
  EXPECT_EQ(Easing::EaseIn(0.49, EasingType::Step), 0.0f);
  for (double s : {0.1, 0.3, 0.77}) {
    EXPECT_NEAR(Easing::EaseOut(s, EasingType::Cubic), 1 - std::pow(1 - s, 3), 1e-6);
    EXPECT_NEAR(Easing::EaseOut(s, EasingType::Quadratic), 1 - std::pow(1 - s, 2), 1e-6);
    EXPECT_NEAR(Easing::EaseInOut(s, EasingType::Quartic),
                s < 0.5 ? std::pow(2 * s, 4) / 2 : 1 - std::pow(2 - 2 * s, 4) / 2, 1e-6);
  }
  EXPECT_NEAR(Easing::EaseIn(0.5, EasingType::Sine), 1 - std::cos(0.5 * M_PI / 2), 1e-6);
  EXPECT_NEAR(Easing::EaseOut(1.0, EasingType::Bounce), 1.0f, 1e-6);
  // The Back curve dips below zero early and overshoots late.
  EXPECT_LT(Easing::EaseIn(0.2, EasingType::Back), 0.0f);
  EXPECT_GT(Easing::EaseOut(0.8, EasingType::Back), 1.0f);
}

// The midpoint belongs to the second type, so 0.5 uses Bounce and 0.4999 still uses Sine.
TEST(Easing, TwoTypeInOutPicksByHalf) {
  EXPECT_EQ(Easing::EaseInOut(0.5, EasingType::Sine, EasingType::Bounce), Easing::EaseInOut(0.5, EasingType::Bounce));
  EXPECT_EQ(Easing::EaseInOut(0.4999, EasingType::Sine, EasingType::Bounce),
            Easing::EaseInOut(0.4999, EasingType::Sine));
}

// The sign of the acceleration picks ease-out or ease-in, and its size blends from linear to the
// full curve. At 0.5 the result is (0.3 + 0.027) / 2 = 0.1635. At 0 it is plain linear and the
// type is not looked at, so even an unknown one passes.
TEST(Easing, EaseBlendsByAcceleration) {
  const double s = 0.3;
  EXPECT_FLOAT_EQ(Easing::Ease(s, -1.0f, EasingType::Cubic), Easing::EaseOut(s, EasingType::Cubic));
  EXPECT_FLOAT_EQ(Easing::Ease(s, 0.5f, EasingType::Cubic), (0.3f + Easing::EaseIn(s, EasingType::Cubic)) / 2);
  EXPECT_FLOAT_EQ(Easing::Ease(s, 0.0f, static_cast<EasingType>(42)), 0.3f);
}

// The curve value is held between 0 and 1 before it is applied to the range, so no result leaves
// the range. Quadratic in-out at 0.25 gives 0.125 and so 11.25. A range given from high to low
// works too.
TEST(Easing, EasedLerpsClampTheCurve) {
  namespace MF = Kovra::Mathx::MathfExtensions;
  const struct {
    const char* name;
    float got, want;
  } cases[] = {
      {"in", MF::LerpEaseIn(10, 20, 0.5f, EasingType::Quadratic), 12.5f},
      {"out", MF::LerpEaseOut(10, 20, 0.5f, EasingType::Quadratic), 17.5f},
      {"in-out", MF::LerpEaseInOut(10, 20, 0.25f, EasingType::Quadratic), 10 + 10 * Easing::EaseInOut(0.25, EasingType::Quadratic)},
      {"backwards", MF::LerpEaseIn(20, 10, 1, EasingType::Cubic), 10},
      // The back curve dips below 0 near its start, and a step past 1 overshoots: clamped.
      {"back dips", MF::LerpEaseIn(10, 20, 0.2f, EasingType::Back), 10},
      {"past the end", MF::LerpEaseOut(10, 20, 1.5f, EasingType::Linear), 20},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << c.name;
}

TEST(Easing, UnknownTypeIsNotImplemented) {
  const auto unknown = static_cast<EasingType>(9);
  EXPECT_THROW(Easing::EaseIn(0.5, unknown), System::NotImplementedException);
  EXPECT_THROW(Easing::EaseOut(0.5, unknown), System::NotImplementedException);
  EXPECT_THROW(Easing::EaseInOut(0.5, unknown), System::NotImplementedException);
  // The acceleration must not be 0 here, because the linear case returns before the type matters.
  EXPECT_THROW(Easing::Ease(0.5, 1.0f, unknown), System::NotImplementedException);
}

}  // namespace
}  // namespace Kovra::Tweening
