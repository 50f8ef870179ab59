#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/math/vec4.h"

namespace host {
class Transform;
}

// Scalar, angle and small vector helpers. Angles are degrees; the blur helpers of the
// same grab-bag live in gaussian_blur.h.
namespace Kovra::Mathx::G654653::MathHelperr {

inline constexpr float PI_OVER_2 = 1.5707964f;
inline constexpr float TWO_PI = 6.2831855f;

inline float Abs(float v) { return std::fabs(v); }
// The most negative int has no positive counterpart: OverflowException.
int Abs(int v);
inline host::Vec2 Abs(host::Vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }

inline int Sign(float v) { return v >= 0.0f ? 1 : -1; }
inline float MinSigned(float valSign, float val2) {
  return static_cast<float>(Sign(valSign)) * std::fmin(std::fabs(valSign), val2);
}
inline float MaxSigned(float valSign, float val2) {
  return static_cast<float>(Sign(valSign)) * std::fmax(std::fabs(valSign), val2);
}
inline bool SignsMatch(float v1, float v2) {
  return (v1 > 0.0f && v2 > 0.0f) || (v1 < 0.0f && v2 < 0.0f) || (v1 == 0.0f && v2 == 0.0f);
}

// True floor and ceiling: whole numbers pass unchanged. Inputs outside the int range
// (and NaN) saturate instead of reaching an undefined conversion.
int FloorToInt(float x);
int CeilToInt(float x);

inline float Square(float v) { return v * v; }
inline float SquareDistance(float x1, float y1, float x2, float y2) {
  return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}
inline float Distance(float x1, float y1, float x2, float y2) { return std::sqrt(SquareDistance(x1, y1, x2, y2)); }

// Halves away from zero, decided in double precision.
int RoundToInt(float v);
float Round(float v);
int RoundAwayFromZero(float v);
int RoundAwayFromNumber(float v, float number);

inline float GetFraction(float val, float min, float max) {
  const float span = max - min;
  return span == 0.0f ? 1.0f : (val - min) / span;
}
bool FloatEquals(float a, float b);
inline bool FloatEquals(float a, float b, float delta) { return b - delta <= a && a <= b + delta; }
inline bool FloatInRange(float v, float min, float max) { return min <= v && v <= max; }

template <typename T>
void Swap(T& a, T& b) {
  std::swap(a, b);
}

inline float Lerp(float from, float to, float value) {
  if (value < 0.0f) return from;
  if (value > 1.0f) return to;
  return (to - from) * value + from;
}
inline float LerpUnclamped(float from, float to, float value) { return to * value + (1.0f - value) * from; }
float InverseLerp(float from, float to, float value);
inline float InverseLerpUnclamped(float from, float to, float value) { return (value - from) / (to - from); }

inline float SmoothFactor(float t) { return t * t * (3.0f - 2.0f * t); }
float SmoothLerp(float from, float to, float t);
host::Vec2 SmoothLerp(host::Vec2 from, host::Vec2 to, float t);
host::Vec3 SmoothLerp(host::Vec3 from, host::Vec3 to, float t);
float SmoothStep(float from, float to, float value);
inline float SmoothStepUnclamped(float from, float to, float value) {
  return SmoothFactor((value - from) / (to - from));
}
float SuperLerp(float from, float to, float from2, float to2, float value);
inline float SuperLerpUnclamped(float from, float to, float from2, float to2, float value) {
  return from + (to - from) * ((value - from2) / (to2 - from2));
}

host::Color ColorLerp(host::Color v1, host::Color v2, float value);
host::Vec2 Vector2Lerp(host::Vec2 v1, host::Vec2 v2, float value);
host::Vec3 Vector3Lerp(host::Vec3 v1, host::Vec3 v2, float value);
host::Vec4 Vector4Lerp(host::Vec4 v1, host::Vec4 v2, float value);

float MapValueOntoRange(float srcVal, float srcMin, float srcMax, float destMin, float destMax);
float MapValueOntoRangeUnclamped(float srcVal, float srcMin, float srcMax, float destMin, float destMax);
float MapValueOntoRangeSmooth(float srcVal, float srcMin, float srcMax, float destMin, float destMax);

inline float Barycentric(float v1, float v2, float v3, float a1, float a2) {
  return v1 + (v2 - v1) * a1 + (v3 - v1) * a2;
}
float CatmullRom(float previous, float start, float end, float next, float amount);
host::Vec3 CatmullRom(host::Vec3 previous, host::Vec3 start, host::Vec3 end, host::Vec3 next, float percentComplete);
float Hermite(float value1, float tangent1, float value2, float tangent2, float amount);
host::Color MoveTowards(host::Color source, host::Color target, float maxDelta);

host::Vec3 Vector3Deflect(host::Vec3 velocity, host::Vec3 normal);
inline host::Vec3 SetVectorLength(host::Vec3 v, float size) { return v.Normalized() * size; }
inline void TakeXZ(host::Vec3& self, const host::Vec3& from) {
  self.x = from.x;
  self.z = from.z;
}
inline float CrossXZ(host::Vec3 a, host::Vec3 b) { return a.x * b.z - a.z * b.x; }
inline host::Vec2 Perpendicular(host::Vec2 v) { return {v.y, -v.x}; }
// Twice the signed area of the triangle seen on the x/z plane.
inline float Area(const host::Vec3& a, const host::Vec3& b, const host::Vec3& c) {
  return c.x * (a.z - b.z) + a.x * (b.z - c.z) + b.x * (c.z - a.z);
}
inline bool Collinear(const host::Vec3& a, const host::Vec3& b, const host::Vec3& c) { return Area(a, b, c) == 0.0f; }
inline bool Collinear(const host::Vec3& a, const host::Vec3& b, const host::Vec3& c, float tolerance) {
  const float area = Area(a, b, c);
  return -tolerance <= area && area <= tolerance;
}

// Turns the transform about its own up axis towards targetPos by at most one frame's
// worth of rotateSpeed (degrees per second); returns the whole remaining heading error.
float RotateTowardsPosition(host::Transform& transform, host::Vec3 targetPos, float rotateSpeed);
float AngleFromSourceToTargetPos(const host::Transform& source, float yawAngle, host::Vec3 targetPos);
float AngleFromPointToTargetPos(host::Vec3 testPos, host::Vec3 targetPos, host::Vec3 targetDir);
// The angle at middlePt, with the cosine clamped so rounding never yields NaN.
float AngleDegreesBetweenVectors(host::Vec3 middlePt, host::Vec3 ptA, host::Vec3 ptB);
float GetAngle(float xDir, float yDir);
float AngleBetweenPoints(host::Vec2 p1, host::Vec2 p2);
// Non-numbers for an infinite angle or mod.
float ModulateAngle(float angle, float mod);
bool IsPointInTriangle2D(host::Vec3 P, host::Vec3 A, host::Vec3 B, host::Vec3 C);
bool PointInTriangle(host::Vec3 A, host::Vec3 B, host::Vec3 C, host::Vec3 P);
bool SameSide(host::Vec3 p1, host::Vec3 p2, host::Vec3 A, host::Vec3 B);
// More than 2^24 + 1 points raise System::ArgumentOutOfRangeException.
std::vector<host::Vec2> GetPointsOnLine(int x0, int y0, int x1, int y1);

}  // namespace Kovra::Mathx::G654653::MathHelperr

namespace Kovra::Mathx::MathHelper {

inline constexpr float Pi = 3.1415927f;
inline constexpr float HalfPi = 1.5707964f;

inline float Lerp(double from, double to, double step) { return static_cast<float>((to - from) * step + from); }

}  // namespace Kovra::Mathx::MathHelper

namespace Kovra::Mathx::Misc {

int IterateUpAndDown(int i, int length);
inline int Wrap(int number, int min, int max) {
  if (number > max) return min;
  if (number < min) return max;
  return number;
}

}  // namespace Kovra::Mathx::Misc

namespace Kovra::Mathx::Formatting {

// toRound rounded to `digits` significant digits (halves away from zero), in the
// shortest text that reads back as the same double. Non-finite values give their own
// text; digits is clamped to 0..28.
std::string FormatToSignificantDigits(float toRound, int digits);

}  // namespace Kovra::Mathx::Formatting
