/*
 * Small value helpers for vectors, colours, floats, bounds, rectangles and rotations. The
 * functions keep no state and return new values, so calls can come in any order. Several only
 * forward to the vector helpers or host types, while the tolerance tests, flat XZ distances,
 * rectangle tests and the angle clamp are worked out here.
 */
#include "lib/utility/general/colors/general_extensions_values.h"

#include <cmath>

#include "host/math/scalar.h"
#include "lib/utility/general/vectors/vector3_extensions.h"
#include "lib/utility/geometry/math/math_helperr.h"
#include "lib/utility/general/vectors/vector_tools.h"

namespace Kovra::Extensions::General::GeneralExtensions {

namespace V3 = Kovra::Extensions::Vector3Extensions;

host::Vec3 Abs(host::Vec3 a) { return V3::Abs(a); }
host::Vec3 Multiply(host::Vec3 a, host::Vec3 b) { return V3::Multiply(a, b); }
host::Vec3 Divide(host::Vec3 a, host::Vec3 b) { return V3::Divide(a, b); }
host::Vec2 Multiply(host::Vec2 a, host::Vec2 b) { return host::Vec2::Scale(a, b); }
// There is no test for zero: a zero component in b gives infinity or NaN on that axis, as float
// division does.
host::Vec2 Divide(host::Vec2 a, host::Vec2 b) { return {a.x / b.x, a.y / b.y}; }

host::Vec2 Rotate(host::Vec2 vector, float angle) {
  // The factor turns degrees into radians: 90 becomes about 1.5708.
  return VectorTools::RotateByRadians(vector, angle * 0.017453292f);
}

host::Color SetAlpha(host::Color color, float alpha) { return color.WithAlpha(alpha); }
bool Equals(host::Color32 color, host::Color32 other) { return color == other; }
bool NotEquals(host::Color32 color, host::Color32 other) { return !(color == other); }

// The tolerance is absolute and the comparison strict, and NaN equals nothing. Neighbouring floats
// from 128 up are further apart than EPSILON, so there this amounts to exact equality.
bool EqualsWithEpsilon(float a, float b) { return std::fabs(a - b) < EPSILON; }

namespace {
// Each axis is tested alone, so the accepted region is a cube, not a sphere: the straight distance
// may come close to 1.73 times the tolerance.
bool ComponentsWithin(host::Vec3 a, host::Vec3 b, float tolerance) {
  return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance && std::fabs(a.z - b.z) < tolerance;
}
}  // namespace

bool EqualsWithEpsilon(host::Vec3 a, host::Vec3 b) { return ComponentsWithin(a, b, EPSILON); }
bool EqualsWithEpsilonLower(host::Vec3 a, host::Vec3 b) { return ComponentsWithin(a, b, EPSILON_LOWER); }
bool Near(float A, float other) { return std::fabs(A - other) < host::Scalar::kEpsilon; }

// No root is taken, so compare the result with a squared radius: 25 for a distance of 5.
float SquareDistance(host::Vec3 source, host::Vec3 to) { return (source - to).SqrMagnitude(); }
float SquareDistance(host::Vec2 source, host::Vec2 to) { return (source - to).SqrMagnitude(); }
// Height is ignored; points that differ only in y are at distance 0.
float SquareDistanceXZ(host::Vec3 source, host::Vec3 to) {
  const float dx = source.x - to.x;
  const float dz = source.z - to.z;
  return dx * dx + dz * dz;
}
float Distance(host::Vec2 source, host::Vec2 to) { return host::Vec2::Distance(source, to); }
float magnitudeXZ(host::Vec3 source) { return std::sqrt(source.x * source.x + source.z * source.z); }
float DistanceXZ(host::Vec3 source, host::Vec3 to) { return std::sqrt(SquareDistanceXZ(source, to)); }

float GetSmallestExtent(const host::Bounds& bounds) {
  const host::Vec3 e = bounds.extents;
  if (e.x < e.y && e.x < e.z) return e.x;
  if (e.y < e.x && e.y < e.z) return e.y;
  return e.z;
}

float GetLargestExtent(const host::Bounds& bounds) {
  const host::Vec3 e = bounds.extents;
  if (e.x > e.y && e.x > e.z) return e.x;
  if (e.y > e.x && e.y > e.z) return e.y;
  return e.z;
}

host::Rect ExpandFromCenter(const host::Rect& rect, float expansion) {
  // The expansion is the total added to each dimension, so each edge moves by half of it: width 10
  // with expansion 4 becomes 14, 2 more on either side. A negative value shrinks the rectangle,
  // with no stop at zero.
  return host::Rect::FromCenter(rect.Center(), {rect.width + expansion, rect.height + expansion});
}

bool Overlaps(const host::Rect& A, const host::Rect& other) {
  // Two spans meet when either one starts inside the other. Both axes must meet, or the rectangles
  // are apart.
  const bool onX = (A.x >= other.x && A.x <= other.XMax()) || (other.x >= A.x && other.x <= A.XMax());
  const bool onY = (A.y >= other.y && A.y <= other.YMax()) || (other.y >= A.y && other.y <= A.YMax());
  return onX && onY;
}

float Distance(const host::Rect& a, const host::Rect& other) {
  // Strict comparisons leave touching edges out, so such rectangles go on to a branch below, where
  // the gap comes out as 0.
  const bool onX = a.x < other.XMax() && other.x < a.XMax();
  const bool onY = a.y < other.YMax() && other.y < a.YMax();
  if (onX) {
    if (onY) return 0.0f;
    // The spans share some x, so the shortest way is straight along y, from the top of the lower
    // rectangle to the bottom of the upper one.
    const host::Rect& upper = a.y > other.y ? a : other;
    const host::Rect& lower = a.y > other.y ? other : a;
    return upper.y - lower.YMax();
  }
  if (onY) {
    const host::Rect& right = a.x > other.x ? a : other;
    const host::Rect& left = a.x > other.x ? other : a;
    return right.x - left.XMax();
  }
  // No span is shared, so the nearest points are two facing corners. For a from (0,0) to (2,2) and
  // other starting at (5,6), they are (2,2) and (5,6), and the distance is 5.
  const float ax = a.x > other.x ? a.x : a.XMax();
  const float ox = a.x > other.x ? other.XMax() : other.x;
  const float ay = a.y > other.y ? a.y : a.YMax();
  const float oy = a.y > other.y ? other.YMax() : other.y;
  return Kovra::Mathx::G654653::MathHelperr::Distance(ax, ay, ox, oy);
}

host::Quat ClampAxisRotation(host::Quat _source, host::Vec3 _clampVector) {
  auto clampAngle = [](float e, float c) {
    // Angles from 180 up count as turns the other way, so they are held between 360 - c and 360.
    // With a limit of 30, 50 becomes 30, 340 stays and 200 becomes 330.
    return e < 180.0f ? host::Scalar::Clamp(e, c - 360.0f, c) : host::Scalar::Clamp(e, 360.0f - c, 360.0f);
  };
  const host::Vec3 euler = _source.EulerAngles();
  return host::Quat::Euler(clampAngle(euler.x, _clampVector.x), clampAngle(euler.y, _clampVector.y),
                           clampAngle(euler.z, _clampVector.z));
}

}  // namespace Kovra::Extensions::General::GeneralExtensions
