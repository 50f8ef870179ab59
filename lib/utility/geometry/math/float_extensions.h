#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/errors/exceptions.h"
#include "host/math/color.h"
#include "host/math/quat.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/math/vec4.h"

// Float and integer extensions with tolerant parsing (invariant culture).
namespace Kovra::Mathx::MathfExtensions {

inline constexpr float PI2 = 6.2831855f;

inline bool FloatEquals(float a, float b, float epsilon) { return (a - b < 0 ? b - a : a - b) < epsilon; }
float Abs(float n);
int Abs(int n);
inline float Sq(float a) { return a * a; }
inline int Max(int a, int b) { return a > b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
inline float Min(float a, float b) { return a < b ? a : b; }
inline int Max(int a, int b, int c) { return Max(Max(a, b), c); }
inline float Max(float a, float b, float c) { return Max(Max(a, b), c); }
inline int Min(int a, int b, int c) { return Min(Min(a, b), c); }
inline float Min(float a, float b, float c) { return Min(Min(a, b), c); }
// The first largest (smallest) element; 0 for an empty array.
int Max(const std::vector<int>& values);
float Max(const std::vector<float>& values);
int Min(const std::vector<int>& values);
float Min(const std::vector<float>& values);
float Wrap(float value, float length);
// By repeated squaring; a negative exponent gives the reciprocal power.
double Pow(double num, int exp);
inline int Constrain(int amt, int low, int high) { return amt < low ? low : (amt > high ? high : amt); }
inline float Constrain(float amt, float low, float high) { return amt < low ? low : (amt > high ? high : amt); }
inline float Degrees(float radians) { return radians * 57.29578f; }
inline float Radians(float degrees) { return degrees * 0.017453292f; }
float Mag(float a, float b);
float Mag(float a, float b, float c);
float Dist(float x1, float x2);
float Dist(float x1, float y1, float x2, float y2);
float Dist(float x1, float y1, float z1, float x2, float y2, float z2);
inline float DistSq(float x1, float x2) { return (x2 - x1) * (x2 - x1); }
inline float DistSq(float x1, float y1, float x2, float y2) { return Sq(x2 - x1) + Sq(y2 - y1); }
inline float DistSq(float x1, float y1, float z1, float x2, float y2, float z2) {
  return Sq(x2 - x1) + Sq(y2 - y1) + Sq(z2 - z1);
}
inline float Lerp(float start, float stop, float amt) { return start + (stop - start) * amt; }
inline float Norm(float value, float start, float stop) { return (value - start) / (stop - start); }
inline float Map(float value, float istart, float istop, float ostart, float ostop) {
  return ostart + (ostop - ostart) * ((value - istart) / (istop - istart));
}
host::Vec3 Map(host::Vec3 value, host::Vec3 istart, host::Vec3 istop, host::Vec3 ostart, host::Vec3 ostop);
host::Vec2 GetUnitOnCircle(float angleDegrees, float radius);
bool Approximately(float a, float b);
bool Approximately(host::Vec2 a, host::Vec2 b);
bool Approximately(host::Vec3 a, host::Vec3 b);
bool Approximately(host::Vec4 a, host::Vec4 b);
bool Approximately(host::Color a, host::Color b);
bool Approximately(host::Quat a, host::Quat b);

// Text in any number style: white space, a leading or trailing sign, parentheses for a
// negative value, a decimal point, thousands separators (in groups of three), an
// exponent and the currency sign "¤". Anything else, and anything that is not text,
// gives 0.
float parseFloat(std::string_view raw);
float parseFloat(const char* raw);
template <class T>
  requires(!std::is_convertible_v<const T&, std::string_view>)
float parseFloat(const T&) {
  return 0.0f;
}
int parseInt(std::string_view raw);
int parseInt(const char* raw);
template <class T>
  requires(!std::is_convertible_v<const T&, std::string_view>)
int parseInt(const T&) {
  return 0;
}
// "yes", "true", "y" or "1", any case.
bool parseBool(std::string_view raw);
bool parseBool(const char* raw);
bool parseBool(bool raw);
host::Vec2 parseVector2(const char* raw);
host::Vec2 parseVector2(std::string_view raw);
host::Vec3 parseVector3(const char* raw);
host::Vec3 parseVector3(std::string_view raw);

// An enumeration's values with their names, for the two parsers below.
template <class E>
using EnumNames = std::span<const std::pair<E, std::string_view>>;

namespace detail {
std::string_view TrimmedText(std::string_view text);
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// The value named by the text (any case, white space around it ignored) or whose number
// it is; a number that names no value of the table counts as unknown.
template <class E>
std::optional<E> FindEnum(std::string_view text, EnumNames<E> names) {
  const std::string_view trimmed = TrimmedText(text);
  for (const auto& [value, name] : names) {
    if (SameNameIgnoringCase(trimmed, name)) return value;
  }
  int64_t number = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
  for (const auto& entry : names) {
    if (static_cast<int64_t>(entry.first) == number) return entry.first;
  }
  return std::nullopt;
}
}  // namespace detail

// Unknown text raises System::ArgumentException.
template <class E>
E parseEnum(std::string_view text, EnumNames<E> names) {
  if (const std::optional<E> value = detail::FindEnum(text, names)) return *value;
  throw System::ArgumentException("Requested value '" + std::string(text) + "' was not found.");
}

// Unknown text gives the default.
template <class E>
E tryParseEnum(std::string_view text, EnumNames<E> names, E defaultValue) {
  return detail::FindEnum(text, names).value_or(defaultValue);
}

}  // namespace Kovra::Mathx::MathfExtensions

namespace Kovra::Mathx::G7782::MathS {

float Lerp(float from, float to, float value);
float LerpUnclamped(float from, float to, float value);
float InverseLerp(float from, float to, float value);
float InverseLerpUnclamped(float from, float to, float value);
float SuperLerp(float from, float to, float from2, float to2, float value);
float SuperLerpUnclamped(float from, float to, float from2, float to2, float value);
host::Color ColorLerp(host::Color v1, host::Color v2, float value);
host::Vec2 Vector2Lerp(host::Vec2 v1, host::Vec2 v2, float value);
host::Vec3 Vector3Lerp(host::Vec3 v1, host::Vec3 v2, float value);
host::Vec4 Vector4Lerp(host::Vec4 v1, host::Vec4 v2, float value);
// value is the interpolation parameter here.
float SmoothStep(float from, float to, float value);
float SmoothStepUnclamped(float from, float to, float value);
host::Vec3 Vector3LerpUnclamped(host::Vec3 v1, host::Vec3 v2, float value);
host::Vec3 GetMagnitudeAndNormalize(host::Vec3 v1, float& magnitude);

}  // namespace Kovra::Mathx::G7782::MathS

namespace Kovra::Mathx::MathS {

using G7782::MathS::ColorLerp;
using G7782::MathS::InverseLerp;
using G7782::MathS::InverseLerpUnclamped;
using G7782::MathS::Lerp;
using G7782::MathS::LerpUnclamped;
using G7782::MathS::SmoothStep;
using G7782::MathS::SmoothStepUnclamped;
using G7782::MathS::SuperLerp;
using G7782::MathS::SuperLerpUnclamped;
using G7782::MathS::Vector2Lerp;
using G7782::MathS::Vector3Lerp;
using G7782::MathS::Vector3LerpUnclamped;
using G7782::MathS::Vector4Lerp;
host::Vec2 Vector2LerpUnclamped(host::Vec2 v1, host::Vec2 v2, float value);

}  // namespace Kovra::Mathx::MathS

namespace Kovra::Mathx::Mathfx {

inline float Lerp(float start, float end, float value) { return (1.0f - value) * start + value * end; }
float Hermite(float start, float end, float value);
float Sinerp(float start, float end, float value);
float Coserp(float start, float end, float value);
float Berp(float start, float end, float value);
float SmoothStep(float x, float min, float max);
float Bounce(float x);
host::Vec3 NearestPoint(host::Vec3 lineStart, host::Vec3 lineEnd, host::Vec3 point);
host::Vec3 NearestPointStrict(host::Vec3 lineStart, host::Vec3 lineEnd, host::Vec3 point);
bool Approx(float val, float about, float range);
bool Approx(host::Vec3 val, host::Vec3 about, float range);
// Angles in degrees the short way round, not wrapped into 0..360.
float Clerp(float start, float end, float value);

}  // namespace Kovra::Mathx::Mathfx

namespace Kovra::Mathx::Mathfx2 {

float Clamp01(float a);
int Clamp01(int a);
bool Approximately(float a, float b);
host::Vec3 Add(const host::Vec3& v1, const host::Vec3& v2);
host::Vec3 Add(const host::Vec3& v1, const host::Vec3& v2, const host::Vec3& v3);
host::Vec3 Add(const host::Vec3& v1, const host::Vec3& v2, const host::Vec3& v3, const host::Vec3& v4);
host::Vec3 Add(const host::Vec3& v1, const host::Vec3& v2, const host::Vec3& v3, const host::Vec3& v4,
               const host::Vec3& v5);
host::Vec3 Add(const host::Vec3& v1, const host::Vec3& v2, const host::Vec3& v3, const host::Vec3& v4,
               const host::Vec3& v5, const host::Vec3& v6);
host::Vec3 Mult(const host::Vec3& v1, const host::Vec3& v2);
host::Vec3 Mult(const host::Vec3& v1, const float& f1);
host::Vec3 Mult(const host::Vec3& v1, const float& f1, const float& f2);

}  // namespace Kovra::Mathx::Mathfx2

namespace Kovra::Mathx::MathsB {

float GetFovXRad(float aspectRatio, float fovY);
host::Vec3 VectorProjectionOverPlane(host::Vec3 v, host::Vec3 n);
float GetSignedAngle(host::Vec3 v1, host::Vec3 v2);
float GetSignedAngle(host::Vec3 up, host::Vec3 v1, host::Vec3 v2);
float AngleSigned(host::Vec3 v1, host::Vec3 v2, host::Vec3 n);
host::Vec3 RotatePointAroundAxis(host::Vec3 center, host::Vec3 axis, float degrees, host::Vec3 point);
// a % b, plus b when that is negative (so in [0, b) for a positive b). A zero divisor
// raises ArgumentException, a result below the int range System::OverflowException.
int Mod(int a, int b);
inline int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
inline int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
// The `count` largest (smallest) values in slot order, always a new array; empty for a
// count of 0, the whole input (copied) when it holds fewer values; a negative count
// raises ArgumentOutOfRangeException.
std::vector<float> GetNMaxValues(const std::vector<float>& values, int count);
std::vector<float> GetNMinValues(const std::vector<float>& values, int count);

}  // namespace Kovra::Mathx::MathsB
