/*
 * Gathers stateless helpers for numbers, vectors, colours and text, split over namespaces whose
 * functions of the same name can follow different conventions: one SmoothStep blends two values,
 * another maps a position within a range to 0 to 1. Text parsing passes from a null check to a
 * string_view overload and on to the host parser, and falls back to zero or false. Vector and
 * colour comparisons come down to the scalar Approximately. Several interpolation functions simply
 * forward to MathHelperr. Mod and the N-value pickers report bad arguments by throwing instead.
 */
#include "lib/utility/geometry/math/float_extensions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "host/errors/exceptions.h"
#include "host/math/scalar.h"
#include "host/util/number_text.h"
#include "lib/utility/geometry/math/math_helperr.h"

namespace Kovra::Mathx {
namespace {

// Walks the components as an array starting at x, so count must equal the number of floats that
// lie one after another in V. It stops at the first mismatch.
template <typename V>
bool AllApproximately(const V& a, const V& b, size_t count) {
  const float* x = &a.x;
  const float* y = &b.x;
  for (size_t i = 0; i < count; ++i) {
    if (!MathfExtensions::Approximately(x[i], y[i])) return false;
  }
  return true;
}

// Empty pieces are kept: "1,,2" gives three parts, a trailing separator adds an empty one, and
// empty text gives a single empty part. The views point into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

namespace MathfExtensions {

float Abs(float n) { return std::fabs(n); }
int Abs(int n) { return G654653::MathHelperr::Abs(n); }

// Returns zero for an empty list. The strict comparison keeps the first of equal values, and a NaN
// later in the list is passed over because comparisons with it are false.
template <typename T, typename Better>
T Pick(const std::vector<T>& values, Better better) {
  if (values.empty()) return T{};
  T best = values.front();
  for (const T v : values) {
    if (better(v, best)) best = v;
  }
  return best;
}

int Max(const std::vector<int>& values) { return Pick(values, [](int a, int b) { return a > b; }); }
float Max(const std::vector<float>& values) { return Pick(values, [](float a, float b) { return a > b; }); }
int Min(const std::vector<int>& values) { return Pick(values, [](int a, int b) { return a < b; }); }
float Min(const std::vector<float>& values) { return Pick(values, [](float a, float b) { return a < b; }); }

// The result takes the sign of value: 7 over 5 gives 2, and -7 over 5 gives -2.
float Wrap(float value, float length) { return std::fmod(value, length); }

// Squares num once per bit of the exponent and multiplies in those whose bit is set. For 3 to the
// 5th, bits 101 select 3 and 81, giving 243. A negative exponent inverts the finished product, so
// Pow(2, -3) is 1 / 8; an exponent of 0 gives 1.
double Pow(double num, int exp) {
  // Widened because the lowest int has no positive counterpart in 32 bits, and the sign is flipped
  // below.
  int64_t e = exp;
  const bool reciprocal = e < 0;
  if (reciprocal) e = -e;
  double result = 1.0;
  while (e > 0) {
    if (e & 1) result *= num;
    num *= num;
    e >>= 1;
  }
  return reciprocal ? 1.0 / result : result;
}

float Mag(float a, float b) { return std::sqrt(a * a + b * b); }
float Mag(float a, float b, float c) { return std::sqrt(a * a + b * b + c * c); }
float Dist(float x1, float x2) { return std::fabs(x2 - x1); }
float Dist(float x1, float y1, float x2, float y2) { return std::sqrt(DistSq(x1, y1, x2, y2)); }
float Dist(float x1, float y1, float z1, float x2, float y2, float z2) {
  return std::sqrt(DistSq(x1, y1, z1, x2, y2, z2));
}

// Each axis is remapped by its own input and output range, independently of the others.
host::Vec3 Map(host::Vec3 value, host::Vec3 istart, host::Vec3 istop, host::Vec3 ostart, host::Vec3 ostop) {
  return {Map(value.x, istart.x, istop.x, ostart.x, ostop.x), Map(value.y, istart.y, istop.y, ostart.y, ostop.y),
          Map(value.z, istart.z, istop.z, ostart.z, ostop.z)};
}

// Angles start at the positive x axis and turn toward positive y: 90 degrees with radius 2 gives
// about (0, 2).
host::Vec2 GetUnitOnCircle(float angleDegrees, float radius) {
  const float a = angleDegrees * 0.017453292f;
  return {std::cos(a) * radius, std::sin(a) * radius};
}

bool Approximately(float a, float b) { return host::Scalar::Approximately(a, b); }
bool Approximately(host::Vec2 a, host::Vec2 b) { return AllApproximately(a, b, 2); }
bool Approximately(host::Vec3 a, host::Vec3 b) { return AllApproximately(a, b, 3); }
bool Approximately(host::Vec4 a, host::Vec4 b) { return AllApproximately(a, b, 4); }
bool Approximately(host::Quat a, host::Quat b) { return AllApproximately(a, b, 4); }
// Spelled out by channel because the shared helper starts from a member called x.
bool Approximately(host::Color a, host::Color b) {
  return Approximately(a.r, b.r) && Approximately(a.g, b.g) && Approximately(a.b, b.b) && Approximately(a.a, b.a);
}

// Text that does not parse becomes 0, so a caller cannot tell it from a real zero.
float parseFloat(std::string_view raw) { return host::ParseNumberFloat(raw).value_or(0.0f); }
// Null must be caught here, since building a string_view from a null pointer is undefined.
float parseFloat(const char* raw) { return raw == nullptr ? 0.0f : parseFloat(std::string_view(raw)); }

int parseInt(std::string_view raw) { return host::ParseNumberInt(raw).value_or(0); }
int parseInt(const char* raw) { return raw == nullptr ? 0 : parseInt(std::string_view(raw)); }

// Accepts four spellings in any letter case and treats all other text as false. Nothing is
// trimmed, so " true" with a leading space is false.
bool parseBool(std::string_view raw) {
  std::string lower(raw);
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "yes" || lower == "true" || lower == "y" || lower == "1";
}
// Without this overload a string literal would choose the bool version, as pointer to bool is a
// built-in conversion that ranks above building a string_view; "no" would then be true.
bool parseBool(const char* raw) { return raw != nullptr && parseBool(std::string_view(raw)); }
bool parseBool(bool raw) { return raw; }

// Needs exactly two pieces, otherwise the whole result is zero. A single piece that does not parse
// zeroes only its own component.
host::Vec2 parseVector2(std::string_view raw) {
  const auto parts = Split(raw, ',');
  if (parts.size() != 2) return host::Vec2::Zero();
  return {parseFloat(parts[0]), parseFloat(parts[1])};
}
host::Vec2 parseVector2(const char* raw) { return raw == nullptr ? host::Vec2::Zero() : parseVector2(std::string_view(raw)); }

host::Vec3 parseVector3(std::string_view raw) {
  const auto parts = Split(raw, ',');
  if (parts.size() != 3) return host::Vec3::Zero();
  return {parseFloat(parts[0]), parseFloat(parts[1]), parseFloat(parts[2])};
}
host::Vec3 parseVector3(const char* raw) { return raw == nullptr ? host::Vec3::Zero() : parseVector3(std::string_view(raw)); }

namespace detail {

std::string_view TrimmedText(std::string_view text) { return host::TrimSpace(text); }

// The four-iterator form of std::equal also compares lengths, so a shorter name is neither read
// past its end nor matched as a prefix.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char l, unsigned char r) {
    return std::tolower(l) == std::tolower(r);
  });
}

}  // namespace detail

}  // namespace MathfExtensions

namespace G7782::MathS {

namespace MH = G654653::MathHelperr;

float Lerp(float from, float to, float value) { return MH::Lerp(from, to, value); }
float LerpUnclamped(float from, float to, float value) { return MH::LerpUnclamped(from, to, value); }
float InverseLerp(float from, float to, float value) { return MH::InverseLerp(from, to, value); }
float InverseLerpUnclamped(float from, float to, float value) { return MH::InverseLerpUnclamped(from, to, value); }
float SuperLerp(float from, float to, float from2, float to2, float value) {
  return MH::SuperLerp(from, to, from2, to2, value);
}
float SuperLerpUnclamped(float from, float to, float from2, float to2, float value) {
  return MH::SuperLerpUnclamped(from, to, from2, to2, value);
}
host::Color ColorLerp(host::Color v1, host::Color v2, float value) { return MH::ColorLerp(v1, v2, value); }
host::Vec2 Vector2Lerp(host::Vec2 v1, host::Vec2 v2, float value) { return MH::Vector2Lerp(v1, v2, value); }
host::Vec3 Vector3Lerp(host::Vec3 v1, host::Vec3 v2, float value) { return MH::Vector3Lerp(v1, v2, value); }
host::Vec4 Vector4Lerp(host::Vec4 v1, host::Vec4 v2, float value) { return MH::Vector4Lerp(v1, v2, value); }

float SmoothStepUnclamped(float from, float to, float value) {
  const float s = MH::SmoothFactor(value);
  return (1.0f - s) * from + s * to;
}
// The ends are returned directly, since the cubic would run away from them outside 0 to 1.
float SmoothStep(float from, float to, float value) {
  if (value < 0.0f) return from;
  if (value > 1.0f) return to;
  return SmoothStepUnclamped(from, to, value);
}
host::Vec3 Vector3LerpUnclamped(host::Vec3 v1, host::Vec3 v2, float value) { return v1 + (v2 - v1) * value; }
// Reports the length through magnitude and reuses it for the division. A zero vector gives zero
// with magnitude 0, avoiding 0 / 0.
host::Vec3 GetMagnitudeAndNormalize(host::Vec3 v1, float& magnitude) {
  magnitude = v1.Magnitude();
  return magnitude > 0.0f ? v1 / magnitude : host::Vec3::Zero();
}

}  // namespace G7782::MathS

namespace MathS {
host::Vec2 Vector2LerpUnclamped(host::Vec2 v1, host::Vec2 v2, float value) { return v1 + (v2 - v1) * value; }
}  // namespace MathS

namespace Mathfx {

namespace {
constexpr float kPi = 3.1415927f;
}

// The cubic weight has zero slope at both ends; a value of 0.25 becomes 0.0625 * 2.5 = 0.15625.
float Hermite(float start, float end, float value) {
  return host::Scalar::Lerp(start, end, value * value * (3.0f - 2.0f * value));
}
// Starts fast and settles at the end: halfway in, the weight is already 0.707. Coserp mirrors it
// with 0.293.
float Sinerp(float start, float end, float value) {
  return host::Scalar::Lerp(start, end, std::sin(value * kPi * 0.5f));
}
float Coserp(float start, float end, float value) {
  return host::Scalar::Lerp(start, end, 1.0f - std::cos(value * kPi * 0.5f));
}
// A spring-like blend that overshoots before it settles: at 0.5 shaped is about 1.05, at 1 it is
// exactly the end. Clamping first keeps 1 - v from going negative, for which a power of 2.2 would
// be NaN.
float Berp(float start, float end, float value) {
  const float v = host::Scalar::Clamp01(value);
  const float shaped = (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) *
                       (1.0f + 1.2f * (1.0f - v));
  return start + (end - start) * shaped;
}
// Returns a weight, not a value between min and max: x = 3 in 2 to 6 gives u = 0.25 and 0.15625.
// The limits must differ, as their gap is the divisor.
float SmoothStep(float x, float min, float max) {
  x = host::Scalar::Clamp(x, min, max);
  const float u = (x - min) / (max - min);
  return 3.0f * u * u - 2.0f * u * u * u;
}
// The absolute sine makes about six arches as x goes from 0 to 1, and the factor 1 - x shrinks
// them to nothing at the end.
float Bounce(float x) { return std::fabs(std::sin(6.28f * (x + 1.0f) * (x + 1.0f)) * (1.0f - x)); }
// Projects onto the endless line, so the answer may lie beyond either end. For a line from 0 to 10
// along x and a point at (15, 3, 0) it is x = 15. The two ends must differ to give a direction.
host::Vec3 NearestPoint(host::Vec3 lineStart, host::Vec3 lineEnd, host::Vec3 point) {
  const host::Vec3 d = (lineEnd - lineStart).Normalized();
  return lineStart + d * (host::Vec3::Dot(point - lineStart, d) / host::Vec3::Dot(d, d));
}
host::Vec3 NearestPointStrict(host::Vec3 lineStart, host::Vec3 lineEnd, host::Vec3 point) {
  const host::Vec3 full = lineEnd - lineStart;
  const host::Vec3 d = full.Normalized();
  const float t = host::Vec3::Dot(point - lineStart, d) / host::Vec3::Dot(d, d);
  // d has unit length, so t is a distance and can be clamped to the segment's length; the same
  // point at x = 15 now gives x = 10.
  return lineStart + d * host::Scalar::Clamp(t, 0.0f, full.Magnitude());
}
bool Approx(float val, float about, float range) { return std::fabs(val - about) < range; }
// Both sides are squared to spare a square root; a distance exactly equal to range does not count.
bool Approx(host::Vec3 val, host::Vec3 about, float range) { return (val - about).SqrMagnitude() < range * range; }
// Takes the shorter way round for angles within one turn. From 350 to 10 the difference is -340,
// so the step becomes 20 and the midpoint is 360. The result is not wrapped back below 360.
float Clerp(float start, float end, float value) {
  const float d = end - start;
  if (d < -180.0f) return start + (360.0f - start + end) * value;
  if (d > 180.0f) return start - (360.0f - end + start) * value;
  return start + d * value;
}

}  // namespace Mathfx

namespace Mathfx2 {

// fmin and fmax prefer the number over a NaN, so a NaN input comes out as 1.
float Clamp01(float a) { return std::fmax(std::fmin(a, 1.0f), 0.0f); }
int Clamp01(int a) { return a < 0 ? 0 : (a > 1 ? 1 : a); }
// The tolerance is absolute. For magnitudes above 1 it is smaller than half the float spacing, so
// in float arithmetic only equal values match.
bool Approximately(float a, float b) { return a - 5.96e-8f <= b && b <= a + 5.96e-8f; }
host::Vec3 Add(const host::Vec3& v1, const host::Vec3& v2) { return v1 + v2; }
host::Vec3 Add(const host::Vec3& v1, const host::Vec3& v2, const host::Vec3& v3) { return v1 + v2 + v3; }
host::Vec3 Add(const host::Vec3& v1, const host::Vec3& v2, const host::Vec3& v3, const host::Vec3& v4) {
  return v1 + v2 + v3 + v4;
}
host::Vec3 Add(const host::Vec3& v1, const host::Vec3& v2, const host::Vec3& v3, const host::Vec3& v4,
               const host::Vec3& v5) {
  return v1 + v2 + v3 + v4 + v5;
}
host::Vec3 Add(const host::Vec3& v1, const host::Vec3& v2, const host::Vec3& v3, const host::Vec3& v4,
               const host::Vec3& v5, const host::Vec3& v6) {
  return v1 + v2 + v3 + v4 + v5 + v6;
}
host::Vec3 Mult(const host::Vec3& v1, const host::Vec3& v2) { return host::Vec3::Scale(v1, v2); }
host::Vec3 Mult(const host::Vec3& v1, const float& f1) { return v1 * f1; }
host::Vec3 Mult(const host::Vec3& v1, const float& f1, const float& f2) {
  return {v1.x * f1 * f2, v1.y * f1 * f2, v1.z * f1 * f2};
}

}  // namespace Mathfx2

namespace MathsB {

// Takes degrees and returns radians. The aspect ratio scales the tangent of the half angle, not
// the angle: 90 degrees at ratio 2 gives 2 * atan(2) = 2.214.
float GetFovXRad(float aspectRatio, float fovY) {
  return 2.0f * std::atan(std::tan(fovY * 0.5f * 0.017453292f) * aspectRatio);
}
// Removes the part of v along n, which must have unit length for the amount to be right. With n =
// (0, 1, 0), (1, 2, 3) becomes (1, 0, 3).
host::Vec3 VectorProjectionOverPlane(host::Vec3 v, host::Vec3 n) { return v - n * host::Vec3::Dot(v, n); }
float GetSignedAngle(host::Vec3 v1, host::Vec3 v2) {
  const float angle = host::Vec3::Angle(v1, v2);
  return host::Vec3::Cross(v1, v2).y < 0.0f ? -angle : angle;
}
float GetSignedAngle(host::Vec3 up, host::Vec3 v1, host::Vec3 v2) {
  return GetSignedAngle(VectorProjectionOverPlane(v1, up), VectorProjectionOverPlane(v2, up));
}
// Both atan2 arguments grow with the lengths of v1 and v2, so neither needs normalising; n should
// have unit length and be perpendicular to both. From x to y around z gives +90 degrees.
float AngleSigned(host::Vec3 v1, host::Vec3 v2, host::Vec3 n) {
  return std::atan2(host::Vec3::Dot(n, host::Vec3::Cross(v1, v2)), host::Vec3::Dot(v1, v2)) * 57.29578f;
}
// The axis passes through center: the point is made relative to it, turned, then moved back.
host::Vec3 RotatePointAroundAxis(host::Vec3 center, host::Vec3 axis, float degrees, host::Vec3 point) {
  return center + host::Quat::AngleAxis(degrees, axis) * (point - center);
}
// Shifts a negative remainder by the divisor, so a positive divisor always gives 0 to b - 1:
// Mod(-1, 5) is 4. With a negative divisor, Mod(-7, -5) has remainder -2 and gives -7.
int Mod(int a, int b) {
  if (b == 0) throw System::ArgumentException("The divisor must not be zero.", "b");
  // Every int divides evenly by -1, and computing the lowest int % -1 would overflow.
  if (b == -1) return 0;
  const int r = a % b;
  if (r >= 0) return r;
  // With a negative divisor the sum moves away from zero and may leave the int range.
  const int64_t sum = int64_t{r} + b;
  if (sum < std::numeric_limits<int>::min()) {
    throw System::OverflowException("The remainder plus the divisor lies below the int range.");
  }
  return static_cast<int>(sum);
}

namespace {

// Keeps the indices of the n best values so far and lets each later value challenge the weakest of
// them. For the two largest of 5, 1, 4, 7 the slots go from 5, 1 to 5, 4 and then 5, 7. Results
// come in slot order, not sorted, and a list shorter than count is returned whole.
template <typename Better>
std::vector<float> PickN(const std::vector<float>& values, int count, Better replaces) {
  if (count < 0) throw System::ArgumentOutOfRangeException("Non-negative number required.", "count");
  const size_t n = static_cast<size_t>(count);
  if (n == 0) return {};
  if (values.size() < n) return values;
  std::vector<size_t> chosen(n);
  for (size_t i = 0; i < n; ++i) chosen[i] = i;
  for (size_t i = n; i < values.size(); ++i) {
    size_t worst = 0;
    for (size_t s = 1; s < n; ++s) {
      // True when the current weakest beats slot s, which makes s the new weakest.
      if (replaces(values[chosen[worst]], values[chosen[s]])) worst = s;
    }
    // The comparison is strict, so an equal value does not displace the one already held.
    if (replaces(values[i], values[chosen[worst]])) chosen[worst] = i;
  }
  std::vector<float> result(n);
  for (size_t s = 0; s < n; ++s) result[s] = values[chosen[s]];
  return result;
}

}  // namespace

std::vector<float> GetNMaxValues(const std::vector<float>& values, int count) {
  return PickN(values, count, [](float candidate, float held) { return candidate > held; });
}
std::vector<float> GetNMinValues(const std::vector<float>& values, int count) {
  return PickN(values, count, [](float candidate, float held) { return candidate < held; });
}

}  // namespace MathsB

}  // namespace Kovra::Mathx
