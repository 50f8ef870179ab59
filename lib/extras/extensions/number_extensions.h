#pragma once

#include <cstdint>

#include "host/math/vec2.h"

namespace Morvane::Library::Helpers {

enum class TipoComparazione : int32_t { NOT_EQUAL = 0, EQUAL = 1, GREATER = 2, GREATER_EQUAL = 3, LESS = 4, LESS_EQUAL = 5 };

class TrigonometryHelpers {
 public:
  static constexpr float RAD_TO_DEG = 57.29578f;
  static constexpr float DEG_TO_RAD = 0.017453292f;

  static host::Vec2 AngleVector(float angleDegrees);
  static host::Vec2 AngleRadiansVector(float angleRadians);
};

}  // namespace Morvane::Library::Helpers

class EstensioniFloat {
 public:
  static constexpr float FULL_REVOLUTION = 360.0f;
  static constexpr float HALF_REVOLUTION = 180.0f;

  static float CosMap(float progress);
  static float Lerp(float me, float target, float progress) { return me + (target - me) * progress; }
  static float LerpHalfCos(float me, float target, float progress) { return me + (target - me) * CosMap(progress); }
  static float ToRadians(float me) { return me * 0.017453292f; }
  static float ToDegrees(float me) { return me * 57.295776f; }
  // Truncated toward zero in floating point, so large values keep their size instead of
  // passing through a 32-bit integer.
  static float RoundDownToDecimalPlace(float me, int decimalPlace);
  static float ModWithNegative(float me, float mod);
  static float Abs(float me);
  static float Sign(float me) { return me < 0 ? -1.0f : 1.0f; }
  // Halves away from zero; values beyond the 32-bit range give its nearest end.
  static int32_t RoundToClosestInt(float me);
  static int32_t ToIntIgnoreError(float me) { return RoundToClosestInt(me); }
  static host::Vec2 DegreesToVector(float me) { return Morvane::Library::Helpers::TrigonometryHelpers::AngleVector(me); }
  static host::Vec2 RadiansToVector(float me) {
    return Morvane::Library::Helpers::TrigonometryHelpers::AngleRadiansVector(me);
  }
  static float DegreesShortestArcTo(float me, float targetDegrees);
  static float DegreesTurnToward(float me, float targetDegrees, float turnAmount);
  static float DegreesLerpToward(float me, float targetDegrees, float lerpFactor) {
    return me + DegreesShortestArcTo(me, targetDegrees) * lerpFactor;
  }
  // Into [lo, hi); by a remainder rather than repeated steps, so a value far outside the
  // range cannot keep the loop going for ever.
  static float Wrap(float me, float min, float max);
  static void Clamp(float& me, float min, float max);
  static float Clamp(float me, float min, float max);
  static float ClampToCeiling(float me, float ceiling) { return me > ceiling ? ceiling : me; }
  static float ClampToFloor(float me, float floor) { return me < floor ? floor : me; }
  static bool Comparison(float me, float other, Morvane::Library::Helpers::TipoComparazione comp);
};

namespace Morvane::Library::Extensions {

class ExtensionsInt {
 public:
  static float Lerp(int32_t me, int32_t target, float prog);
  static void Clamp(int32_t& me, int32_t min, int32_t max);
  static int32_t Clamp(int32_t me, int32_t min, int32_t max);
  static int32_t Wrap(int32_t me, int32_t min, int32_t max);
  static int32_t ClampToCeiling(int32_t me, int32_t ceiling) { return me > ceiling ? ceiling : me; }
  static int32_t ClampToFloor(int32_t me, int32_t floor) { return me < floor ? floor : me; }
  // The smallest value has no positive counterpart and comes back unchanged.
  static int32_t Abs(int32_t me);
  static int32_t Sign(int32_t me) { return me < 0 ? -1 : 1; }
  static bool Comparison(int32_t me, int32_t other, Helpers::TipoComparazione comp);
  static bool Comparison(int64_t me, int64_t other, Helpers::TipoComparazione comp);
  static bool IsOdd(int32_t me) { return (me & 1) != 0; }
  static bool IsEven(int32_t me) { return (me & 1) == 0; }
  static bool IsInsideRange(int32_t me, int32_t min, int32_t max) { return min <= me && me <= max; }
};

}  // namespace Morvane::Library::Extensions
