/*
 * Converts, interpolates and compares numbers, measures angles, tests points against triangles,
 * lists grid points on a line and formats rounded numbers. Float to int conversions check the
 * range before casting. The smooth interpolations share SmoothFactor and handle out-of-range input
 * before calling it. Most angle functions turn a direction on the x/z plane into a heading and
 * take the shortest difference to another. RotateTowardsPosition is the one function here that
 * changes its argument, and it depends on the engine's frame time.
 */
#include "lib/utility/geometry/math/math_helperr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/math/quat.h"
#include "host/scene/transform.h"
#include "lib/utility/geometry/math/angle_reduce.h"
#include "lib/utility/geometry/math/number_text.h"

namespace Kovra::Mathx::G654653::MathHelperr {
namespace {

constexpr float kIntLimit = 2147483648.0f;

// 2^31 is exact as a float while the largest int is not, so the bounds are strict. NaN fails both
// comparisons and is sent to the saturating conversion as well.
bool FitsInt(float x) { return x > -kIntLimit && x < kIntLimit; }

int SaturateDouble(double rounded) {
  // NaN is the one value that differs from itself; it becomes 0.
  if (!(rounded == rounded)) return 0;
  if (rounded >= 2147483647.0) return 2147483647;
  if (rounded <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(rounded);
}

// Shortest signed difference between two headings, in (-180, 180].
float HeadingDelta(float from, float to) { return host::Scalar::DeltaAngle(from, to); }

// Degrees from +z towards +x: x is passed first, so (0, 1) gives 0 and (1, 0) gives 90.
float Heading(float x, float z) { return std::atan2(x, z) * host::Scalar::kRad2Deg; }

}  // namespace

int FloorToInt(float x) {
  if (!FitsInt(x)) return host::Scalar::SaturatingToInt(x);
  const int truncated = static_cast<int>(x);
  // The cast drops the fraction towards zero, so negative fractions need one step down: -2.5
  // becomes -2, then -3. The step cannot overflow, because floats near the int limits have no
  // fraction.
  return x < static_cast<float>(truncated) ? truncated - 1 : truncated;
}

int CeilToInt(float x) {
  if (!FitsInt(x)) return host::Scalar::SaturatingToInt(x);
  const int truncated = static_cast<int>(x);
  return x > static_cast<float>(truncated) ? truncated + 1 : truncated;
}

int RoundToInt(float v) { return SaturateDouble(std::round(static_cast<double>(v))); }
float Round(float v) { return static_cast<float>(std::round(static_cast<double>(v))); }
int RoundAwayFromZero(float v) { return v >= 0.0f ? CeilToInt(v) : FloorToInt(v); }
// The fraction moves away from number: against 5, 5.2 gives 6 and 4.2 gives 4.
int RoundAwayFromNumber(float v, float number) { return v >= number ? CeilToInt(v) : FloorToInt(v); }

int Abs(int v) {
  if (v == std::numeric_limits<int>::min()) {
    throw System::OverflowException("Negating the minimum value of a twos complement number is invalid.");
  }
  return v < 0 ? -v : v;
}

bool FloatEquals(float a, float b) { return std::fabs(a - b) <= host::Scalar::kEpsilon; }

float InverseLerp(float from, float to, float value) {
  if (from < to) {
    if (value < from) return 0.0f;
    if (value > to) return 1.0f;
  } else {
    // The clamps swap for a descending range: from 10 to 0, value 12 gives 0, -1 gives 1, and 8
    // gives -2 / -10 = 0.2.
    if (value < to) return 1.0f;
    if (value > from) return 0.0f;
  }
  return (value - from) / (to - from);
}

float SmoothLerp(float from, float to, float t) {
  if (t <= 0.0f) return from;
  if (t >= 1.0f) return to;
  // The cubic turns back outside 0 to 1, hence the early returns. From 0 to 100, t = 0.25 has
  // factor 0.15625 and gives 15.625.
  return from + (to - from) * SmoothFactor(t);
}

host::Vec2 SmoothLerp(host::Vec2 from, host::Vec2 to, float t) {
  if (t <= 0.0f) return from;
  if (t >= 1.0f) return to;
  const float k = SmoothFactor(t);
  return {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
}

host::Vec3 SmoothLerp(host::Vec3 from, host::Vec3 to, float t) {
  if (t <= 0.0f) return from;
  if (t >= 1.0f) return to;
  const float k = SmoothFactor(t);
  return {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z + (to.z - from.z) * k};
}

// Returns a value within from to to, unlike SmoothStepUnclamped, which returns the bare factor. It
// expects from <= to; when they are equal, the two early returns catch any number before the
// division by zero.
float SmoothStep(float from, float to, float value) {
  if (value <= from) return from;
  if (value >= to) return to;
  return from + (to - from) * SmoothFactor((value - from) / (to - from));
}

float SuperLerp(float from, float to, float from2, float to2, float value) {
  // from2 may be the larger end, so the clamp bounds are sorted first. Mapping 10 to 0 onto 0 to
  // 100, value 12 is held at 10 and gives 0, while 4 gives 60.
  const float lo = std::fmin(from2, to2);
  const float hi = std::fmax(from2, to2);
  const float clamped = value < lo ? lo : (value > hi ? hi : value);
  return SuperLerpUnclamped(from, to, from2, to2, clamped);
}

host::Color ColorLerp(host::Color v1, host::Color v2, float value) {
  if (value > 1.0f) return v2;
  if (value < 0.0f) return v1;
  return v1 + (v2 - v1) * value;
}
host::Vec2 Vector2Lerp(host::Vec2 v1, host::Vec2 v2, float value) {
  if (value > 1.0f) return v2;
  if (value < 0.0f) return v1;
  return v1 + (v2 - v1) * value;
}
host::Vec3 Vector3Lerp(host::Vec3 v1, host::Vec3 v2, float value) {
  if (value > 1.0f) return v2;
  if (value < 0.0f) return v1;
  return v1 + (v2 - v1) * value;
}
host::Vec4 Vector4Lerp(host::Vec4 v1, host::Vec4 v2, float value) {
  if (value > 1.0f) return v2;
  if (value < 0.0f) return v1;
  return v1 + (v2 - v1) * value;
}

float MapValueOntoRange(float srcVal, float srcMin, float srcMax, float destMin, float destMax) {
  const float span = srcMax - srcMin;
  // An empty source range cannot be divided by and maps to destMax. A reversed one works, since
  // the signs cancel: 8 in 10 to 0 gives t = 0.2.
  if (span == 0.0f) return destMax;
  const float t = (srcVal - srcMin) / span;
  if (t < 0.0f) return destMin;
  if (t > 1.0f) return destMax;
  return (destMax - destMin) * t + destMin;
}

float MapValueOntoRangeUnclamped(float srcVal, float srcMin, float srcMax, float destMin, float destMax) {
  const float span = srcMax - srcMin;
  const float t = span == 0.0f ? 1.0f : (srcVal - srcMin) / span;
  return t * destMax + (1.0f - t) * destMin;
}

float MapValueOntoRangeSmooth(float srcVal, float srcMin, float srcMax, float destMin, float destMax) {
  const float span = srcMax - srcMin;
  if (span == 0.0f) return destMax;
  const float t = (srcVal - srcMin) / span;
  if (t <= 0.0f) return destMin;
  if (t >= 1.0f) return destMax;
  return (destMax - destMin) * SmoothFactor(t) + destMin;
}

float CatmullRom(float previous, float start, float end, float next, float amount) {
  const double a = amount, a2 = a * a, a3 = a2 * a;
  const double p = previous, s = start, e = end, n = next;
  // The curve passes through start at amount 0 and end at 1; previous and next shape its slope
  // there. The vector version below is the same cubic regrouped as one weight for each point.
  return static_cast<float>(0.5 * (2.0 * s + (e - p) * a + (2.0 * p - 5.0 * s + 4.0 * e - n) * a2 +
                                    (3.0 * s - p - 3.0 * e + n) * a3));
}

host::Vec3 CatmullRom(host::Vec3 previous, host::Vec3 start, host::Vec3 end, host::Vec3 next, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return previous * (t2 - 0.5f * t3 - 0.5f * t) + start * (1.5f * t3 - 2.5f * t2 + 1.0f) +
         end * (0.5f * t + 2.0f * t2 - 1.5f * t3) + next * (0.5f * t3 - 0.5f * t2);
}

float Hermite(float value1, float tangent1, float value2, float tangent2, float amount) {
  if (amount == 0.0f) return value1;
  if (amount == 1.0f) return value2;
  const double v1 = value1, t1 = tangent1, v2 = value2, t2 = tangent2, s = amount;
  const double s2 = s * s, s3 = s2 * s;
  return static_cast<float>(v1 + t1 * s + (2.0 * v1 - 2.0 * v2 + t2 + t1) * s3 +
                            (3.0 * v2 - 3.0 * v1 - 2.0 * t1 - t2) * s2);
}

host::Color MoveTowards(host::Color source, host::Color target, float maxDelta) {
  using host::Scalar::MoveTowards;
  return {MoveTowards(source.r, target.r, maxDelta), MoveTowards(source.g, target.g, maxDelta),
          MoveTowards(source.b, target.b, maxDelta), MoveTowards(source.a, target.a, maxDelta)};
}

host::Vec3 Vector3Deflect(host::Vec3 velocity, host::Vec3 normal) {
  const host::Vec3 n = normal.Normalized();
  // Reverses the part of velocity along the normal: (1, -1, 0) against (0, 2, 0) normalizes the
  // normal to (0, 1, 0) and gives (1, 1, 0).
  return velocity - n * (2.0f * host::Vec3::Dot(velocity, n));
}

float RotateTowardsPosition(host::Transform& transform, host::Vec3 targetPos, float rotateSpeed) {
  const host::Vec3 local = transform.InverseTransformPoint(targetPos);
  const float angle = Heading(local.x, local.z);
  const float step = host::Engine::Current().Time().DeltaTime() * rotateSpeed;
  // std::clamp needs its lower bound not above the upper, so rotateSpeed must not be negative. The
  // returned angle was measured before this turn: with an error of 90 and a step of 6, it turns 6
  // and returns 90.
  transform.Rotate({0.0f, std::clamp(angle, -step, step), 0.0f});
  return angle;
}

float AngleFromSourceToTargetPos(const host::Transform& source, float yawAngle, host::Vec3 targetPos) {
  const host::Vec3 d = targetPos - source.Position();
  return HeadingDelta(yawAngle, Heading(d.x, d.z));
}

float AngleFromPointToTargetPos(host::Vec3 testPos, host::Vec3 targetPos, host::Vec3 targetDir) {
  return HeadingDelta(Heading(targetDir.x, targetDir.z), Heading(targetPos.x - testPos.x, targetPos.z - testPos.z));
}

float AngleDegreesBetweenVectors(host::Vec3 middlePt, host::Vec3 ptA, host::Vec3 ptB) {
  const host::Vec3 a = ptA - middlePt;
  const host::Vec3 b = ptB - middlePt;
  const float cosine = host::Vec3::Dot(a, b) / (a.Magnitude() * b.Magnitude());
  return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * host::Scalar::kRad2Deg;
}

float GetAngle(float xDir, float yDir) {
  if (yDir == 0.0f) return xDir > 0.0f ? 90.0f : -90.0f;
  float angle = std::atan(xDir / yDir) * host::Scalar::kRad2Deg;
  // atan covers half a circle, so directions with negative y are moved to the other half: (1, -1)
  // gives -45 + 180 = 135. Results run from -90 up to, but not including, 270.
  if (yDir < 0.0f) angle += 180.0f;
  return angle;
}

float AngleBetweenPoints(host::Vec2 p1, host::Vec2 p2) {
  const host::Vec2 d = p2 - p1;
  const float a = host::Vec2::Angle(d, host::Vec2::Right());
  // Vec2::Angle is unsigned, so directions below the x axis are mirrored: straight down measures
  // 90 and becomes 270.
  return d.y < 0.0f ? 360.0f - a : a;
}

float ModulateAngle(float angle, float mod) {
  if (!detail::ReduceForLoop(angle, 360.0f)) return angle;
  // No float lies in [mod − 360, mod) for an infinite mod.
  if (!std::isfinite(mod)) return std::numeric_limits<float>::quiet_NaN();
  // Far from the range the turns are taken at once; near it they are stepped as before.
  // The steps are counted because a huge mod leaves no room between floats for a turn
  // to change the angle.
  constexpr double kTurnsStepped = 1024.0;
  const double low = static_cast<double>(mod) - 360.0;
  // Whole turns separating the angle from [mod - 360, mod). For mod 180 and angle 730 this is
  // floor(910 / 360) = 2, few enough for the loops to step 730 to 370 to 10.
  const double turns = std::floor((static_cast<double>(angle) - low) / 360.0);
  if (std::fabs(turns) > kTurnsStepped) angle = static_cast<float>(static_cast<double>(angle) - turns * 360.0);
  constexpr int kMaxSteps = 2 * static_cast<int>(kTurnsStepped);
  for (int step = 0; step < kMaxSteps && angle >= mod; ++step) angle -= 360.0f;
  for (int step = 0; step < kMaxSteps && angle < mod - 360.0f; ++step) angle += 360.0f;
  return angle;
}

bool IsPointInTriangle2D(host::Vec3 P, host::Vec3 A, host::Vec3 B, host::Vec3 C) {
  const host::Vec2 v0{C.x - A.x, C.z - A.z}, v1{B.x - A.x, B.z - A.z}, v2{P.x - A.x, P.z - A.z};
  const float d00 = host::Vec2::Dot(v0, v0), d01 = host::Vec2::Dot(v0, v1), d02 = host::Vec2::Dot(v0, v2);
  const float d11 = host::Vec2::Dot(v1, v1), d12 = host::Vec2::Dot(v1, v2);
  // A triangle with no area on the x/z plane makes this infinite or NaN. The negated tests below
  // also reject NaN, so such a triangle contains no point.
  const float inv = 1.0f / (d00 * d11 - d01 * d01);
  const float u = (d11 * d02 - d01 * d12) * inv;
  if (!(u >= 0.0f)) return false;
  const float v = (d00 * d12 - d01 * d02) * inv;
  if (!(v >= 0.0f)) return false;
  // Points on edges AB and AC count as inside, but those on BC do not. Height is ignored
  // throughout.
  return u + v < 1.0f;
}

bool SameSide(host::Vec3 p1, host::Vec3 p2, host::Vec3 A, host::Vec3 B) {
  const host::Vec3 edge = B - A;
  // The cross products point the same way when both points lie on one side of the line; a point on
  // the line itself counts as either side.
  return host::Vec3::Dot(host::Vec3::Cross(edge, p1 - A), host::Vec3::Cross(edge, p2 - A)) >= 0.0f;
}

bool PointInTriangle(host::Vec3 A, host::Vec3 B, host::Vec3 C, host::Vec3 P) {
  if (!SameSide(P, A, B, C) || !SameSide(P, B, A, C) || !SameSide(P, C, A, B)) return false;
  const host::Vec3 normal = host::Vec3::Cross(B - A, C - A);
  // The side tests also accept points off the plane, so this one ties P to it. The normal is not
  // unit length, so the tolerance shrinks with area: with perpendicular legs of 10 the normal is
  // 100 long, and P may be 0.0001 away.
  return std::fabs(host::Vec3::Dot(P - A, normal)) <= 0.01f;
}

std::vector<host::Vec2> GetPointsOnLine(int x0_, int y0_, int x1_, int y1_) {
  // In 64 bits: the spans of ends far apart do not fit an int.
  int64_t x0 = x0_, y0 = y0_, x1 = x1_, y1 = y1_;
  // Swapping the axes of a steep line makes x the longer span, so one point per x leaves no gaps.
  // The swap is undone when points are stored.
  const bool steep = std::llabs(y1 - y0) > std::llabs(x1 - x0);
  if (steep) {
    std::swap(x0, y0);
    std::swap(x1, y1);
  }
  // The walk goes up in x, so the list may start at the second end given rather than the first.
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const int64_t dx = x1 - x0;
  const int64_t dy = std::llabs(y1 - y0);
  // Ends far apart would ask for billions of points; the list stops at 2^24 + 1 of them
  // (128 MiB), where floats still hold every whole coordinate near zero exactly.
  constexpr int64_t kMaxPoints = (int64_t{1} << 24) + 1;
  if (dx + 1 > kMaxPoints) {
    throw System::ArgumentOutOfRangeException("A line of more than 16777217 points cannot be listed.", "x1");
  }
  int64_t error = dx / 2;
  const int64_t ystep = y0 < y1 ? 1 : -1;
  int64_t y = y0;
  std::vector<host::Vec2> points;
  points.reserve(static_cast<size_t>(dx) + 1);
  for (int64_t x = x0; x <= x1; ++x) {
    points.push_back(steep ? host::Vec2{static_cast<float>(y), static_cast<float>(x)}
                           : host::Vec2{static_cast<float>(x), static_cast<float>(y)});
    // error holds what is left before y must move. From (0,0) to (4,2) it starts at 2 and drops by
    // 2 a point; below 0 it regains 4 and y steps, giving (0,0), (1,0), (2,1), (3,1), (4,2).
    error -= dy;
    if (error < 0) {
      y += ystep;
      error += dx;
    }
  }
  return points;
}

}  // namespace Kovra::Mathx::G654653::MathHelperr

namespace Kovra::Mathx::Misc {

int IterateUpAndDown(int i, int length) {
  // A length of 0 or below has no positions to run over; 0 keeps it from dividing by
  // -1 (INT_MIN / -1 traps) or by an overflowed length − 1.
  if (length <= 1) return 0;
  const int m = length - 1;
  const int q = i / m;
  const int r = i % m;
  // Odd passes run backwards: with length 3, i from 0 to 4 gives 0, 1, 2, 1, 0, so the ends are
  // not repeated.
  return q % 2 == 1 ? m - r : r;
}

}  // namespace Kovra::Mathx::Misc

namespace Kovra::Mathx::Formatting {

std::string FormatToSignificantDigits(float toRound, int digits) {
  if (std::fabs(toRound) < host::Scalar::kEpsilon || !std::isfinite(toRound)) return NumberText::ToText(toRound);
  digits = std::clamp(digits, 0, 28);
  // The float's own decimal digits, "d.ddde±x", rounded on the digit string so no
  // binary step can move a half.
  char buffer[64];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(toRound), std::chars_format::scientific);
  const std::string text(buffer, printed.ptr);
  const size_t ePos = text.find('e');
  std::string mantissa;
  for (size_t i = 0; i < ePos; ++i) {
    if (text[i] != '.') mantissa += text[i];
  }
  // 12345 prints as 1.2345e+04, so the digits are 12345 and the exponent is 4 + 1 = 5.
  int exponent = std::atoi(text.c_str() + ePos + 1) + 1;  // value = 0.mantissa × 10^exponent
  if (static_cast<size_t>(digits) < mantissa.size()) {
    // The first dropped digit alone decides, since 5 or more is at least half whatever follows.
    const bool up = mantissa[static_cast<size_t>(digits)] >= '5';
    mantissa.resize(static_cast<size_t>(digits));
    if (up) {
      // The carry runs left through nines: 9.996 to 3 digits turns 999 into 000, gains a leading 1
      // and a higher exponent, and gives 10. With digits 0 the loop does not run, so 7 also
      // becomes 10.
      int i = digits - 1;
      for (; i >= 0; --i) {
        if (mantissa[static_cast<size_t>(i)] == '9') {
          mantissa[static_cast<size_t>(i)] = '0';
        } else {
          ++mantissa[static_cast<size_t>(i)];
          break;
        }
      }
      if (i < 0) {
        mantissa.insert(mantissa.begin(), '1');
        ++exponent;
      }
    }
  }
  // Reached with no digits left, as when 3 is rounded to 0 digits; the sign is dropped with them.
  if (mantissa.find_first_not_of('0') == std::string::npos) return "0";
  const std::string decimal = (toRound < 0 ? "-0." : "0.") + mantissa + "e" + std::to_string(exponent);
  double value = 0.0;
  std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  return NumberText::ToText(value);
}

}  // namespace Kovra::Mathx::Formatting
