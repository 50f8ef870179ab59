#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Float helpers with the engine's rules: degrees in the API, clamped lerps,
// halves rounded to even and an epsilon that is the smallest denormal float.
namespace host::Scalar {

// The smallest positive (denormal) float, not FLT_EPSILON: tolerance tests written
// against the engine rely on this being vanishingly small.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Relative tolerance of one millionth, with a floor of eight denormals near zero.
inline bool Approximately(float a, float b) {
  const float largest = std::fmax(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::fmax(0.000001f * largest, kEpsilon * 8.0f);
}

// Below min gives min, otherwise above max gives max (min wins when the range is inverted).
inline constexpr float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline constexpr int32_t Clamp(int32_t value, int32_t min, int32_t max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where value lies between a and b as a fraction in [0, 1]; 0 when a equals b.
inline constexpr float InverseLerp(float a, float b, float value) {
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// 1 for zero and positive values, -1 for negative ones.
inline constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// Nearest integer with halves going to the even neighbour (0.5 -> 0, 1.5 -> 2, -0.5 -> -0).
inline float Round(float f) { return std::nearbyint(f); }

// Float to int that saturates at the int range and maps NaN to 0, so that no input
// reaches the undefined out-of-range conversion.
int32_t SaturatingToInt(float wholeNumber);

inline int32_t RoundToInt(float f) { return SaturatingToInt(Round(f)); }
inline int32_t FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
inline int32_t CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }
// Toward zero, as a cast would, without the cast's undefined result out of range.
inline int32_t TruncToInt(float f) { return SaturatingToInt(std::trunc(f)); }

// t wrapped into [0, length], for negative t as well.
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bouncing between 0 and length.
inline float PingPong(float t, float length) {
  const float wrapped = Repeat(t, length * 2.0f);
  return length - std::fabs(wrapped - length);
}

// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
// Lerp between angles in degrees along the shorter way round; t clamped.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Hermite ease between from and to; t clamped.
inline constexpr float SmoothStep(float from, float to, float t) {
  const float c = Clamp01(t);
  const float k = 3.0f * c * c - 2.0f * c * c * c;
  return from * (1.0f - k) + to * k;
}

// Critically damped spring towards target that never overshoots it. smoothTime is
// roughly the time to reach the target; velocity carries between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

}  // namespace host::Scalar
