/*
 * Maps progress t to an eased value through one switch, keeping no state between calls. The power
 * and bounce shapes derive Out from In, or In from Out, as 1 - f(1 - t), and their InOut forms
 * play In at half height and then Out, meeting at 0.5. There is no common clamp on t; single cases
 * pin an end where their formula would miss it.
 */
#include "host/tween/ease.h"

#include <cmath>

#include "host/math/scalar.h"

namespace host {
namespace {

constexpr float kPi = Scalar::kPi;
constexpr float kBack = 1.70158f;
// Each half of the combined shape is half as tall, so it needs a larger constant to overshoot by
// the same amount, about a tenth.
constexpr float kBackInOut = kBack * 1.525f;
// The sine is fed 10 t times this, so one wave lasts 0.3 of t.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas of equal steepness, each shifted to its own centre and raised so that neighbours
// meet at 1. As n equals d * d, the first reaches 1 at t = 1 / d. For t = 0.5 the second applies:
// t becomes about -0.0455, and the result is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// t to a small whole power by multiplying: these run for every tween every frame, and a
// general pow is several times slower.
float Power(float t, int power) {
  float result = t;
  for (int i = 1; i < power; ++i) result *= t;
  return result;
}

// In, Out and InOut of t raised to a power.
float InPower(float t, int power) { return Power(t, power); }
// The In curve turned half round: for power 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float t, int power) { return 1.0f - Power(1.0f - t, power); }
float InOutPower(float t, int power) {
  // The factor 2^(power - 1) brings the first half to 0.5 at the middle: for power 3, 4 * 0.125 =
  // 0.5. The second half starts there with 1 - 1 / 2.
  return t < 0.5f ? Power(2.0f, power - 1) * Power(t, power) : 1.0f - Power(-2.0f * t + 2.0f, power) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      // The formula alone gives 2^-10, about 0.001, at t = 0, so a tween would start with a small
      // jump.
      return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      // Rounding or a t just above 1 could make the difference negative and its root NaN; fmax
      // holds it at 0.
      return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutCirc:
      return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                      : (std::sqrt(std::fmax(0.0f, 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f))) + 1.0f) / 2.0f;
    case Ease::InBack:
      // The subtracted square outweighs the cube early on, so the value first dips below 0: t =
      // 0.5 gives about -0.088.
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2.0f * t;
      return t < 0.5f
                 ? (u * u * ((kBackInOut + 1.0f) * u - kBackInOut)) / 2.0f
                 : ((u - 2.0f) * (u - 2.0f) * ((kBackInOut + 1.0f) * (u - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      // The phase puts the sine at -1 when t = 1, so the swing grows into exactly 1. At t = 0
      // about -0.0005 would be left, hence the pinned ends.
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
    case Ease::OutElastic:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      // Both halves share the phase that makes the sine -1 at t = 0.5, so each gives 0.5 there and
      // they join without a step.
      return t < 0.5f
                 ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) /
                       2.0f
                 : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) /
                           2.0f +
                       1.0f;
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // For t = 0.25 the first half gives (1 - OutBounce(0.5)) / 2, about 0.117.
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enumeration, which then acts as Linear.
  return t;
}

}  // namespace host
