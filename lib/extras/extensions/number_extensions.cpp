/*
 * Does the arithmetic behind the float and integer helpers: angles, rounding, wrapping, clamping
 * and comparison by a chosen operator. Clamping and comparison are written once as templates that
 * the public float and integer methods forward to. Integer steps that could overflow 32 bits are
 * done in 64, and float steps guard against results that a cast or a rounding would spoil. The
 * methods keep no state, so they can be called in any order.
 */
#include "lib/extras/extensions/number_extensions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "host/log/log.h"

namespace Morvane::Library::Helpers {

// The angle runs from the positive x axis toward positive y: 0 gives (1, 0) and 90 gives about (0,
// 1).
host::Vec2 TrigonometryHelpers::AngleVector(float angleDegrees) {
  const float a = angleDegrees * 0.017453292f;
  return {std::cos(a), std::sin(a)};
}

host::Vec2 TrigonometryHelpers::AngleRadiansVector(float angleRadians) {
  return {std::cos(angleRadians), std::sin(angleRadians)};
}

}  // namespace Morvane::Library::Helpers

namespace {

using Morvane::Library::Helpers::TipoComparazione;

const char* ComparisonName(TipoComparazione comp) {
  switch (comp) {
    case TipoComparazione::NOT_EQUAL:
      return "NOT_EQUAL";
    case TipoComparazione::EQUAL:
      return "EQUAL";
    case TipoComparazione::GREATER:
      return "GREATER";
    case TipoComparazione::GREATER_EQUAL:
      return "GREATER_EQUAL";
    case TipoComparazione::LESS:
      return "LESS";
    case TipoComparazione::LESS_EQUAL:
      return "LESS_EQUAL";
  }
  // Reached only for a number cast to the enum that matches none of its names.
  return nullptr;
}

// With a NaN on either side only NOT_EQUAL holds, as usual for floats.
template <class T>
bool Compare(T me, T other, TipoComparazione comp) {
  switch (comp) {
    case TipoComparazione::NOT_EQUAL:
      return me != other;
    case TipoComparazione::EQUAL:
      return me == other;
    case TipoComparazione::GREATER:
      return me > other;
    case TipoComparazione::GREATER_EQUAL:
      return me >= other;
    case TipoComparazione::LESS:
      return me < other;
    case TipoComparazione::LESS_EQUAL:
      return me <= other;
  }
  // Each named operator has returned by now, so the log normally shows the bare number, such as 9.
  // The name would appear only for an enumerator known to ComparisonName but not to the switch
  // above.
  const char* name = ComparisonName(comp);
  host::Log::Error(std::string("Unknown Comparison ") +
                   (name != nullptr ? std::string(name) : std::to_string(static_cast<int32_t>(comp))));
  return false;
}

template <class T>
T ClampValue(T me, T min, T max) {
  // The upper bound is tested first and NaN passes both tests unchanged. Callers should keep min
  // at or below max, as nothing here swaps them.
  if (me > max) return max;
  if (me < min) return min;
  return me;
}

}  // namespace

// Eases from 0 to 1 along half a cosine wave: 0 gives 0, 0.5 gives 0.5 and 1 gives 1, with a slow
// start and end.
float EstensioniFloat::CosMap(float progress) {
  constexpr float kPi = 3.1415927f;
  return (std::cos(kPi * progress + kPi) + 1.0f) * 0.5f;
}

float EstensioniFloat::RoundDownToDecimalPlace(float me, int decimalPlace) {
  const float f = std::pow(10.0f, static_cast<float>(decimalPlace));
  // With two places 3.149 becomes 314.9, then 314, then 3.14, and -3.149 becomes -3.14.
  return std::trunc(me * f) / f;
}

// The remainder is taken of the size and the sign put back, so -7 with mod 3 gives -1, not 2.
float EstensioniFloat::ModWithNegative(float me, float mod) { return Sign(me) * std::fmod(std::fabs(me), mod); }

float EstensioniFloat::Abs(float me) { return std::fabs(me); }

int32_t EstensioniFloat::RoundToClosestInt(float me) {
  if (me == 0) return 0;
  const float rounded = std::trunc(me + 0.5f * Sign(me));
  // NaN must be caught here, because it passes both range tests below and casting it to an integer
  // is undefined.
  if (std::isnan(rounded)) return 0;
  // 2147483648 is one above the largest int32_t and exact as a float, hence >=. The lower limit
  // itself fits, hence the strict < there.
  if (rounded >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (rounded < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

float EstensioniFloat::DegreesShortestArcTo(float me, float targetDegrees) {
  const float a = std::fmod(me, FULL_REVOLUTION);
  const float b = std::fmod(targetDegrees, FULL_REVOLUTION);
  const float d = b - a;
  // From 350 to 10 the plain difference is -340, and adding a full turn gives the short way, 20.
  // For two angles of the same sign one correction is enough.
  if (d > HALF_REVOLUTION) return d - FULL_REVOLUTION;
  if (d < -HALF_REVOLUTION) return d + FULL_REVOLUTION;
  return d;
}

float EstensioniFloat::DegreesTurnToward(float me, float targetDegrees, float turnAmount) {
  const float arc = DegreesShortestArcTo(me, targetDegrees);
  // Landing on the target prevents overshoot. Otherwise 350 toward 10 by 5 gives 355; the sum is
  // not wrapped, so 358 gives 363.
  if (std::fabs(arc) < turnAmount) return targetDegrees;
  return me + Sign(arc) * turnAmount;
}

float EstensioniFloat::Wrap(float me, float min, float max) {
  const float lo = std::fmin(min, max);
  const float hi = std::fmax(min, max);
  // An empty range must leave early, since fmod by zero gives NaN.
  if (min == max) return min;
  const float range = hi - lo;
  if (me >= lo && me < hi) return me;
  float wrapped = lo + std::fmod(me - lo, range);
  if (wrapped < lo) wrapped += range;
  // Adding the range to a tiny negative remainder can round up to hi itself, which lies outside
  // the half-open range.
  if (wrapped >= hi) wrapped = lo;
  return wrapped;
}

void EstensioniFloat::Clamp(float& me, float min, float max) { me = ClampValue(me, min, max); }
float EstensioniFloat::Clamp(float me, float min, float max) { return ClampValue(me, min, max); }

bool EstensioniFloat::Comparison(float me, float other, TipoComparazione comp) { return Compare(me, other, comp); }

namespace Morvane::Library::Extensions {

float ExtensionsInt::Lerp(int32_t me, int32_t target, float prog) {
  // The gap can reach 4294967295, which does not fit in 32 bits.
  const int64_t difference = int64_t{target} - me;
  return static_cast<float>(me) + static_cast<float>(difference) * prog;
}

void ExtensionsInt::Clamp(int32_t& me, int32_t min, int32_t max) { me = ClampValue(me, min, max); }
int32_t ExtensionsInt::Clamp(int32_t me, int32_t min, int32_t max) { return ClampValue(me, min, max); }

int32_t ExtensionsInt::Wrap(int32_t me, int32_t min, int32_t max) {
  const int64_t lo = std::min(min, max);
  const int64_t hi = std::max(min, max);
  if (min == max) return min;
  const int64_t range = hi - lo;
  // Gives an offset from 0 up to range - 1, so hi itself wraps to lo. Between 0 and 10, 12 gives
  // 2, -3 gives 7 and 10 gives 0.
  const int64_t offset = ((int64_t{me} - lo) % range + range) % range;
  return static_cast<int32_t>(lo + offset);
}

int32_t ExtensionsInt::Abs(int32_t me) {
  // Negating this value would overflow, which is undefined for signed integers.
  if (me == std::numeric_limits<int32_t>::min()) return me;
  return me < 0 ? -me : me;
}

bool ExtensionsInt::Comparison(int32_t me, int32_t other, Helpers::TipoComparazione comp) {
  return Compare(me, other, comp);
}

bool ExtensionsInt::Comparison(int64_t me, int64_t other, Helpers::TipoComparazione comp) {
  return Compare(me, other, comp);
}

}  // namespace Morvane::Library::Extensions
