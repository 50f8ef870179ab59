/*
 * Computes easing curves in two families that share no curve code. The four-argument Tween
 * equations work in float and map a time onto a start plus a change, while Easing works in double
 * on a normalised step and picks the curve from an enum. The OutIn variants are built from their
 * Out and In siblings through one helper. The lerp functions at the end send their amount through
 * Easing and clamp the eased result before mixing start and stop. Nothing here holds state, so
 * calls may come in any order.
 */
#include "lib/utility/runtime/tween/easing.h"

#include <algorithm>
#include <cmath>

#include "host/errors/exceptions.h"

namespace Kovra::Tweening {
namespace {

// The single-precision constants widened to double, which is what the curves were tuned with.
constexpr double kHalfPi = static_cast<double>(1.5707963705062866f);
constexpr double kPi = static_cast<double>(3.1415927410125732f);
constexpr float kPiF = 3.14159265f;

// With overshoot s the back curve t²((s+1)t − s) stays below zero until t = s/(s+1), about 0.63,
// and dips to about −0.1, so the tween first backs off by a tenth of the change.
constexpr float kBackOvershoot = 1.70158f;
// Each half of the in-out curve covers half the change, so the overshoot is widened by 1.525 to
// keep the dip near a tenth of the whole change.
constexpr float kBackOvershootInOut = 1.70158f * 1.525f;

float Pow2(float e) { return static_cast<float>(std::pow(2.0, static_cast<double>(e))); }
float SinF(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float CosF(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float SqrtF(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

using Equation = float (*)(float, float, float, float);

// Out over the first half, In over the second, each over half the change.
float OutIn(Equation out, Equation in, float t, float b, float c, float d) {
  // With d = 1, t = 0.25, b = 0, c = 10 and QuadEaseOut this calls out(0.5, 0, 5, 1) and gives
  // 3.75. At t = d / 2 the In half starts from time 0 at b + c / 2, where the Out half ended.
  if (t < d / 2) return out(t * 2, b, c / 2, d);
  return in(t * 2 - d, b + c / 2, c / 2, d);
}

double BounceOutDouble(double x) {
  if (x < 1 / 2.75) return 7.5625 * x * x;
  if (x < 2 / 2.75) {
    x -= 1.5 / 2.75;
    return 7.5625 * x * x + 0.75;
  }
  if (x < 2.5 / 2.75) {
    x -= 2.25 / 2.75;
    return 7.5625 * x * x + 0.9375;
  }
  x -= 2.625 / 2.75;
  return 7.5625 * x * x + 0.984375;
}

int PowerOf(EasingType type) {
  switch (type) {
    case EasingType::Quadratic: return 2;
    case EasingType::Cubic: return 3;
    case EasingType::Quartic: return 4;
    case EasingType::Quintic: return 5;
    default: return 0;
  }
}

[[noreturn]] void Unknown() { throw System::NotImplementedException(""); }

// Dips below zero before rising: s = 0.5 gives 0.354 − 0.5 = −0.146. The exponent 1.5 turns a
// negative s into NaN, so s has to be zero or more.
float BackIn(double s) { return static_cast<float>(std::pow(s, 1.5) - s * std::sin(s * kPi)); }
float BounceOut(double s) { return static_cast<float>(BounceOutDouble(s)); }

}  // namespace

float Tween::Linear(float t, float b, float c, float d) { return c * t / d + b; }

float Tween::QuadEaseIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t + b;
}
float Tween::QuadEaseOut(float t, float b, float c, float d) {
  t /= d;
  return -c * t * (t - 2) + b;
}
float Tween::QuadEaseInOut(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t + b;
  return -c / 2 * ((t - 1) * (t - 3) - 1) + b;
}
float Tween::QuadEaseOutIn(float t, float b, float c, float d) { return OutIn(QuadEaseOut, QuadEaseIn, t, b, c, d); }

float Tween::CubicEaseIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t + b;
}
float Tween::CubicEaseOut(float t, float b, float c, float d) {
  // Moves t to −1..0 so that the cube runs over −1..0 and adding 1 lifts it to 0..1; halfway gives
  // −0.125 + 1 = 0.875 of the change.
  t = t / d - 1;
  return c * (t * t * t + 1) + b;
}
float Tween::CubicEaseInOut(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t + 2) + b;
}
float Tween::CubicEaseOutIn(float t, float b, float c, float d) { return OutIn(CubicEaseOut, CubicEaseIn, t, b, c, d); }

float Tween::QuartEaseIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t + b;
}
float Tween::QuartEaseOut(float t, float b, float c, float d) {
  t = t / d - 1;
  // An even power loses the sign of t, so the curve is flipped with −c and −1 where the cubic and
  // quintic add 1; halfway is 1 − 0.0625 = 0.9375 of the change.
  return -c * (t * t * t * t - 1) + b;
}
float Tween::QuartEaseInOut(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t + b;
  t -= 2;
  return -c / 2 * (t * t * t * t - 2) + b;
}
float Tween::QuartEaseOutIn(float t, float b, float c, float d) { return OutIn(QuartEaseOut, QuartEaseIn, t, b, c, d); }

float Tween::QuintEaseIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t * t + b;
}
float Tween::QuintEaseOut(float t, float b, float c, float d) {
  t = t / d - 1;
  return c * (t * t * t * t * t + 1) + b;
}
float Tween::QuintEaseInOut(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t * t * t + 2) + b;
}
float Tween::QuintEaseOutIn(float t, float b, float c, float d) { return OutIn(QuintEaseOut, QuintEaseIn, t, b, c, d); }

float Tween::SineEaseIn(float t, float b, float c, float d) { return -c * CosF(t / d * (kPiF / 2)) + c + b; }
float Tween::SineEaseOut(float t, float b, float c, float d) { return c * SinF(t / d * (kPiF / 2)) + b; }
float Tween::SineEaseInOut(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return c / 2 * SinF(kPiF * t / 2) + b;
  return -c / 2 * (CosF(kPiF * (t - 1) / 2) - 2) + b;
}
float Tween::SineEaseOutIn(float t, float b, float c, float d) { return OutIn(SineEaseOut, SineEaseIn, t, b, c, d); }

float Tween::ExpoEaseIn(float t, float b, float c, float d) {
  // 2^−10 is 1/1024 and not zero, so without this case the tween would start c/1024 away from b.
  // ExpoEaseOut closes the same gap at its end.
  if (t == 0) return b;
  return c * Pow2(10 * (t / d - 1)) + b;
}
float Tween::ExpoEaseOut(float t, float b, float c, float d) {
  if (t == d) return b + c;
  return c * (1 - Pow2(-10 * t / d)) + b;
}
float Tween::ExpoEaseInOut(float t, float b, float c, float d) {
  if (t == 0) return b;
  if (t == d) return b + c;
  t /= d / 2;
  if (t < 1) return c / 2 * Pow2(10 * (t - 1)) + b;
  return c / 2 * (2 - Pow2(-10 * (t - 1))) + b;
}
float Tween::ExpoEaseOutIn(float t, float b, float c, float d) { return OutIn(ExpoEaseOut, ExpoEaseIn, t, b, c, d); }

float Tween::CircEaseIn(float t, float b, float c, float d) {
  t /= d;
  // The root needs t within −1..1 after the division; past the duration its argument is negative
  // and the result is NaN, not an extrapolation.
  return -c * (SqrtF(1 - t * t) - 1) + b;
}
float Tween::CircEaseOut(float t, float b, float c, float d) {
  t = t / d - 1;
  return c * SqrtF(1 - t * t) + b;
}
float Tween::CircEaseInOut(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return -c / 2 * (SqrtF(1 - t * t) - 1) + b;
  t -= 2;
  return c / 2 * (SqrtF(1 - t * t) + 1) + b;
}
float Tween::CircEaseOutIn(float t, float b, float c, float d) { return OutIn(CircEaseOut, CircEaseIn, t, b, c, d); }

float Tween::ElasticEaseIn(float t, float b, float c, float d) {
  t /= d;
  if (t == 1) return b + c;
  // The period is 0.3 of the duration and s a quarter of that, which puts the sine at −1 when the
  // shifted t is 0, so the curve arrives at b + c.
  const float p = d * 0.3f;
  const float s = p / 4;
  t -= 1;
  return -(c * Pow2(10 * t) * SinF((t * d - s) * (2 * kPiF) / p)) + b;
}
float Tween::ElasticEaseOut(float t, float b, float c, float d) {
  t /= d;
  if (t == 1) return b + c;
  const float p = d * 0.3f;
  const float s = p / 4;
  return c * Pow2(-10 * t) * SinF((t * d - s) * (2 * kPiF) / p) + c + b;
}
float Tween::ElasticEaseInOut(float t, float b, float c, float d) {
  t /= d / 2;
  if (t == 2) return b + c;
  const float q = d * (0.3f * 1.5f);
  const float s = q / 4;
  t -= 1;
  if (t < 0) return -0.5f * (c * Pow2(10 * t) * SinF((t * d - s) * (2 * kPiF) / q)) + b;
  return c * Pow2(-10 * t) * SinF((t * d - s) * (2 * kPiF) / q) * 0.5f + c + b;
}
float Tween::ElasticEaseOutIn(float t, float b, float c, float d) {
  return OutIn(ElasticEaseOut, ElasticEaseIn, t, b, c, d);
}

float Tween::BackEaseIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * ((kBackOvershoot + 1) * t - kBackOvershoot) + b;
}
float Tween::BackEaseOut(float t, float b, float c, float d) {
  t = t / d - 1;
  return c * (t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1) + b;
}
float Tween::BackEaseInOut(float t, float b, float c, float d) {
  constexpr float m = kBackOvershootInOut;
  t /= d / 2;
  if (t < 1) return c / 2 * (t * t * ((m + 1) * t - m)) + b;
  t -= 2;
  return c / 2 * (t * t * ((m + 1) * t + m) + 2) + b;
}
float Tween::BackEaseOutIn(float t, float b, float c, float d) { return OutIn(BackEaseOut, BackEaseIn, t, b, c, d); }

float Tween::BounceEaseOut(float t, float b, float c, float d) {
  t /= d;
  if (t < 0.36363637f) return c * (7.5625f * t * t) + b;
  if (t < 0.72727275f) {
    t -= 0.54545456f;
    return c * (7.5625f * t * t + 0.75f) + b;
  }
  if (t < 0.90909094f) {
    t -= 0.8181818f;
    return c * (7.5625f * t * t + 0.9375f) + b;
  }
  t -= 0.95454544f;
  return c * (7.5625f * t * t + 0.984375f) + b;
}
// Plays the bounce backwards from the far end. The start goes in as 0 and b is added afterwards,
// since the mirroring works on the change alone; at t = 0 this is c − c + b = b.
float Tween::BounceEaseIn(float t, float b, float c, float d) { return c - BounceEaseOut(d - t, 0, c, d) + b; }
float Tween::BounceEaseInOut(float t, float b, float c, float d) {
  if (t < d / 2) return BounceEaseIn(t * 2, 0, c, d) * 0.5f + b;
  return BounceEaseOut(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}
float Tween::BounceEaseOutIn(float t, float b, float c, float d) {
  return OutIn(BounceEaseOut, BounceEaseIn, t, b, c, d);
}

// Values outside the enum leave the switch and reach Unknown, so a new enumerator needs a case
// here, in EaseOut and in EaseInOut, or it throws.
float Easing::EaseIn(double step, EasingType type) {
  switch (type) {
    case EasingType::Step: return step < 0.5 ? 0.0f : 1.0f;
    case EasingType::Linear: return static_cast<float>(step);
    case EasingType::Sine: return static_cast<float>(std::sin(step * kHalfPi - kHalfPi)) + 1.0f;
    case EasingType::Quadratic:
    case EasingType::Cubic:
    case EasingType::Quartic:
    case EasingType::Quintic: return static_cast<float>(std::pow(step, PowerOf(type)));
    case EasingType::Back: return BackIn(step);
    case EasingType::Bounce: return 1.0f - BounceOut(1.0 - step);
  }
  Unknown();
}

float Easing::EaseOut(double step, EasingType type) {
  switch (type) {
    case EasingType::Step: return step < 0.5 ? 0.0f : 1.0f;
    case EasingType::Linear: return static_cast<float>(step);
    case EasingType::Sine: return static_cast<float>(std::sin(step * kHalfPi));
    case EasingType::Quadratic:
    case EasingType::Cubic:
    case EasingType::Quartic:
    case EasingType::Quintic: {
      const int p = PowerOf(type);
      // Restores the sign that an even power loses: at step 0.5, p = 2 gives −1·(0.25 − 1) = 0.75
      // and p = 3 gives −0.125 + 1 = 0.875.
      const double sigma = p % 2 == 0 ? -1.0 : 1.0;
      return static_cast<float>(sigma * (std::pow(step - 1.0, p) + sigma));
    }
    case EasingType::Back: return 1.0f - BackIn(1.0 - step);
    case EasingType::Bounce: return BounceOut(step);
  }
  Unknown();
}

float Easing::EaseInOut(double step, EasingType type) {
  switch (type) {
    case EasingType::Step: return step < 0.5 ? 0.0f : 1.0f;
    case EasingType::Linear: return static_cast<float>(step);
    case EasingType::Sine: return (static_cast<float>(std::sin(step * kPi - kHalfPi)) + 1.0f) / 2.0f;
    case EasingType::Quadratic:
    case EasingType::Cubic:
    case EasingType::Quartic:
    case EasingType::Quintic: {
      const int p = PowerOf(type);
      if (step * 2 < 1) return static_cast<float>(std::pow(step * 2, p) / 2);
      const double sigma = p % 2 == 0 ? -1.0 : 1.0;
      return static_cast<float>(sigma / 2 * (std::pow(step * 2 - 2, p) + 2 * sigma));
    }
    case EasingType::Back:
      if (step * 2 < 1) return EaseIn(step * 2, type) / 2;
      return EaseOut(step * 2 - 1, type) / 2 + 0.5f;
    case EasingType::Bounce:
      if (step * 2 < 1) return (1.0f - BounceOut(1.0 - step * 2)) * 0.5f;
      return BounceOut(step * 2 - 1) * 0.5f + 0.5f;
  }
  Unknown();
}

float Easing::EaseInOut(double step, EasingType easeInType, EasingType easeOutType) {
  // Both types go through EaseInOut, not the one-sided curves. The halves meet at step 0.5 because
  // each curve but Step passes through 0.5 there, within rounding; Step jumps from 0 to 1.
  return step < 0.5 ? EaseInOut(step, easeInType) : EaseInOut(step, easeOutType);
}

float Easing::Ease(double step, float acceleration, EasingType type) {
  const float eased = acceleration > 0   ? EaseIn(step, type)
                      : acceleration < 0 ? EaseOut(step, type)
                                         : static_cast<float>(step);
  // Quadratic at step 0.5 with acceleration −0.5 has eased = 0.75 and returns 0.5 + 0.25·0.5 =
  // 0.625. Beyond ±1 the result goes past the eased curve. At zero the type is not consulted, so
  // an unknown one raises nothing.
  const double amount = std::fabs(static_cast<double>(acceleration));
  return static_cast<float>(step + (static_cast<double>(eased) - step) * amount);
}

}  // namespace Kovra::Tweening

namespace Kovra::Mathx::MathfExtensions {
namespace {

// The clamp flattens the dip of Back, whose EaseIn at 0.5 is −0.146 and so yields start. The
// callers' amt itself reaches the curve unclamped.
float LerpBy(float start, float stop, float eased) { return start + (stop - start) * std::clamp(eased, 0.0f, 1.0f); }

}  // namespace

float LerpEaseIn(float start, float stop, float amt, Tweening::EasingType ease) {
  return LerpBy(start, stop, Tweening::Easing::EaseIn(amt, ease));
}
float LerpEaseOut(float start, float stop, float amt, Tweening::EasingType ease) {
  return LerpBy(start, stop, Tweening::Easing::EaseOut(amt, ease));
}
float LerpEaseInOut(float start, float stop, float amt, Tweening::EasingType ease) {
  return LerpBy(start, stop, Tweening::Easing::EaseInOut(amt, ease));
}

}  // namespace Kovra::Mathx::MathfExtensions
