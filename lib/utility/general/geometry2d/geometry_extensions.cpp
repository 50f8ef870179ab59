/*
 * Finds nearest points, distances and crossings for lines and segments. The bounded
 * ClosestPointOnLine overloads share one template, while LineIntersection relies on the common
 * segment test and then rounds its result.
 */
#include "lib/utility/general/geometry2d/geometry_extensions.h"

#include <algorithm>

#include "lib/utility/general/geometry2d/segment_test.h"

namespace Kovra::Extensions::GeometryExtensions {

using host::Vec2;
using host::Vec3;

namespace {
// u must be a unit vector, so that t is a distance comparable with length. From (0,0) to (10,0),
// the point (3,4) gives t = 3 and the result (3,0).
template <class V>
V ClosestOnSegment(V vA, V vB, V u, float length, V vPoint) {
  const float t = V::Dot(u, vPoint - vA);
  if (t <= 0.0f) return vA;
  if (t >= length) return vB;
  return vA + u * t;
}
}  // namespace

Vec3 ClosestPointOnLine(Vec3 vA, Vec3 vB, Vec3 vPoint) {
  return ClosestOnSegment(vA, vB, (vB - vA).Normalized(), Vec3::Distance(vA, vB), vPoint);
}

Vec2 ClosestPointOnLine(Vec2 vA, Vec2 vB, Vec2 normVBVA, float d, Vec2 vPoint) {
  return ClosestOnSegment(vA, vB, normVBVA, d, vPoint);
}

Vec2 ClosestPointOnLine(Vec2 vA, Vec2 vB, Vec2 vPoint) {
  return ClosestOnSegment(vA, vB, (vB - vA).Normalized(), Vec2::Distance(vA, vB), vPoint);
}

float ClosestTOnLine(Vec3 vA, Vec3 vB, Vec3 vPoint) { return Vec3::Dot((vB - vA).Normalized(), vPoint - vA); }

Vec3 ClosestPointOnLineUnbounded(Vec3 vA, Vec3 vB, Vec3 vPoint) {
  const Vec3 u = (vB - vA).Normalized();
  return vA + u * Vec3::Dot(u, vPoint - vA);
}

float PointLineDistance(Vec2 v, Vec2 w, Vec2 p) {
  const float l2 = (w - v).SqrMagnitude();
  // A segment of no length is treated as the point v, which keeps l2 out of the division below.
  if (l2 == 0.0f) return Vec2::Distance(p, v);
  const float t = std::max(0.0f, std::min(1.0f, Vec2::Dot(p - v, w - v) / l2));
  return Vec2::Distance(p, v + (w - v) * t);
}

bool same_sign(float a, float b) { return a * b >= 0.0f; }

bool LineIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, Vec2& intersection) {
  geometry_detail::SegmentCrossing c;
  if (!geometry_detail::CrossSegments(p1, p2, p3, p4, c)) return false;
  auto offset = [&](float numerator) {
    // h is half of f carrying the numerator's sign: 6 over 4 becomes 8 / 4 = 2, and -6 over 4
    // becomes -2. A zero numerator counts as same sign, so it yields +0.5.
    const float h = same_sign(numerator, c.f) ? c.f * 0.5f : c.f * -0.5f;
    return (numerator + h) / c.f;
  };
  intersection = {p1.x + offset(c.d * c.ax), p1.y + offset(c.d * c.ay)};
  return true;
}

}  // namespace Kovra::Extensions::GeometryExtensions
