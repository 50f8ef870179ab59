/*
 * Computes closest points, distances, crossings, rounding and wrapping for lines, segments, planes
 * and angles, keeping no state between calls. The 3D segment projection projects onto the infinite
 * line first, then classifies the result to keep it or pick an end point. The 2D segment distance
 * looks for a crossing first and otherwise measures end points against the opposite segment. The
 * angle functions pass through detail::ReduceForLoop before stepping by whole turns.
 */
#include "lib/utility/geometry/math/line_helpers.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "host/util/random.h"
#include "lib/utility/geometry/math/angle_reduce.h"

namespace Kovra::Mathx::G654653::MathHelper {
namespace {

constexpr float EPSILON_LOWER = 0.001f;

float Clamp01(float v) {
  if (v < 0.0f) return 0.0f;
  if (v > 1.0f) return 1.0f;
  return v;
}

float RoundEven(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v))); }

}  // namespace

// A descending range measures back from `to`: from 10 to 0, value 8 gives 1 - 8/10 = 0.2. The ends
// must differ, because their span is the divisor.
float InverseLerpNoClamp(float from, float to, float value) {
  if (from < to) return (value - from) / (to - from);
  return 1.0f - (value - to) / (from - to);
}

host::Vec3 VectorInDirection(host::Vec3 sourceVector, host::Vec3 direction) {
  // direction has to be unit length; otherwise the result grows with its squared length.
  return direction * host::Vec3::Dot(sourceVector, direction);
}

host::Vec3 ClosestPointOnPlane(host::Vec3 point, const host::Plane& plane) {
  const host::Vec3 n = plane.Normal();
  return point - n * (host::Vec3::Dot(n, point) + plane.Distance());
}

float DistanceToRay(host::Vec3 X0, const host::Ray& ray) {
  const host::Vec3 X1 = ray.Origin();
  const host::Vec3 X2 = ray.Origin() + ray.Direction();
  // The cross product is the area of a parallelogram with X1 to X2 as its base, so dividing by the
  // base leaves the height. The ray counts as an infinite line in both directions.
  return host::Vec3::Cross(X0 - X1, X0 - X2).Magnitude() / (X2 - X1).Magnitude();
}

bool ClosestPointsOnTwoLines(host::Vec3& closestPointLine1, host::Vec3& closestPointLine2, host::Vec3 linePoint1,
                             host::Vec3 lineVec1, host::Vec3 linePoint2, host::Vec3 lineVec2) {
  closestPointLine1 = host::Vec3::Zero();
  closestPointLine2 = host::Vec3::Zero();
  const float a = host::Vec3::Dot(lineVec1, lineVec1);
  const float b = host::Vec3::Dot(lineVec1, lineVec2);
  const float e = host::Vec3::Dot(lineVec2, lineVec2);
  // Zero when the directions are parallel or one has no length; the outputs then keep the zeros
  // set above.
  const float den = a * e - b * b;
  if (den == 0.0f) return false;
  const host::Vec3 r = linePoint1 - linePoint2;
  const float c = host::Vec3::Dot(lineVec1, r);
  const float f = host::Vec3::Dot(lineVec2, r);
  const float s = Clamp01((b * f - c * e) / den);
  const float t = Clamp01((a * f - c * b) / den);
  closestPointLine1 = linePoint1 + lineVec1 * s;
  closestPointLine2 = linePoint2 + lineVec2 * t;
  return true;
}

int PointOnWhichSideOfLineSegment(host::Vec3 linePoint1, host::Vec3 linePoint2, host::Vec3 point) {
  const host::Vec3 lineVec = linePoint2 - linePoint1;
  const host::Vec3 pointVec = point - linePoint1;
  // The first end point itself gives 1, not 0, and so does a segment of no length.
  // ProjectPointOnLineSegment is unaffected, since 1 makes it return that same point.
  if (host::Vec3::Dot(pointVec, lineVec) <= 0.0f) return 1;
  return pointVec.Magnitude() <= lineVec.Magnitude() ? 0 : 2;
}

host::Vec3 ProjectPointOnLine(host::Vec3 linePoint, host::Vec3 lineVec, host::Vec3 point) {
  return linePoint + lineVec * host::Vec3::Dot(point - linePoint, lineVec);
}

host::Vec3 ProjectPointOnLineSegment(host::Vec3 linePoint1, host::Vec3 linePoint2, host::Vec3 point) {
  const host::Vec3 projected = ProjectPointOnLine(linePoint1, (linePoint2 - linePoint1).Normalized(), point);
  switch (PointOnWhichSideOfLineSegment(linePoint1, linePoint2, projected)) {
    case 0:
      return projected;
    case 1:
      return linePoint1;
    default:
      return linePoint2;
  }
}

host::Vec3 ClosestPointOnLine(const host::Ray& ray, host::Vec3 lineStart, host::Vec3 lineEnd) {
  host::Vec3 onRay, onLine;
  // The solver takes finite segments, so the ray is stretched to 10000 times its direction. The
  // point returned is the one on the ray, not the one on the line.
  ClosestPointsOnTwoLines(onRay, onLine, ray.Origin(), ray.Direction() * 10000.0f, lineStart, lineEnd - lineStart);
  return onRay;
}

// 1.25 on a 0.5 grid becomes 2.5 steps, rounds to 2 and returns 1.0. gridScale must not be zero.
float RoundFloat(float value, float gridScale) { return RoundEven(value * (1.0f / gridScale)) * gridScale; }
host::Vec3 RoundVector3(host::Vec3 v) { return {RoundEven(v.x), RoundEven(v.y), RoundEven(v.z)}; }
host::Vec3 RoundVector3(host::Vec3 v, float gridScale) {
  return {RoundFloat(v.x, gridScale), RoundFloat(v.y, gridScale), RoundFloat(v.z, gridScale)};
}
host::Vec2 RoundVector2(host::Vec3 v) { return {RoundEven(v.x), RoundEven(v.y)}; }
host::Vec2 RoundVector2(host::Vec2 v, float gridScale) { return {RoundFloat(v.x, gridScale), RoundFloat(v.y, gridScale)}; }
host::Vec3 VectorAbs(host::Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Jumps to the opposite end instead of taking a remainder: with range 5, both -1 and -3 give 4,
// and 7 gives 0.
int Wrap(int i, int range) {
  // The most negative range has no range − 1 in an int: it gives the nearest, itself.
  if (i < 0) return range == std::numeric_limits<int>::min() ? range : range - 1;
  if (i >= range) return 0;
  return i;
}
float Wrap(float i, float range) {
  if (i < 0.0f) return range - 1.0f;
  if (i >= range) return 0.0f;
  return i;
}

float WrapAngle(float angle) {
  if (!detail::ReduceForLoop(angle, 360.0f)) return angle;
  while (angle > 180.0f) angle -= 360.0f;
  while (angle <= -180.0f) angle += 360.0f;
  return angle;
}

bool PlaneEqualsLooser(const host::Plane& a, const host::Plane& b) {
  const host::Vec3 na = a.Normal(), nb = b.Normal();
  return std::fabs(a.Distance() - b.Distance()) < EPSILON_LOWER && std::fabs(na.x - nb.x) < EPSILON_LOWER &&
         std::fabs(na.y - nb.y) < EPSILON_LOWER && std::fabs(na.z - nb.z) < EPSILON_LOWER;
}

bool IsVectorInteger(host::Vec3 v) {
  return std::fmod(v.x, 1.0f) == 0.0f && std::fmod(v.y, 1.0f) == 0.0f && std::fmod(v.z, 1.0f) == 0.0f;
}

bool IsVectorOnGrid(host::Vec3 position, host::Vec3 mask, float gridScale) {
  if (mask.x != 0.0f && std::fmod(position.x, gridScale) != 0.0f) return false;
  if (mask.y != 0.0f && std::fmod(position.y, gridScale) != 0.0f) return false;
  if (mask.z != 0.0f && std::fmod(position.z, gridScale) != 0.0f) return false;
  return true;
}

}  // namespace Kovra::Mathx::G654653::MathHelper

namespace Kovra::Mathx::MathUtil {

float LinearProportion(float x, float x1, float y1, float x2, float y2) {
  const float m = (y2 - y1) / (x2 - x1);
  return m * x + (y2 - m * x2);
}

// Twice the signed area of the triangle: positive when p3 lies left of p1 to p2 with y up, zero
// when they are in line.
float CrossProduct(host::Vec2 p1, host::Vec2 p2, host::Vec2 p3) {
  return (p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x);
}

bool DoLinesIntersect(host::Vec2 line1P1, host::Vec2 line1P2, host::Vec2 line2P1, host::Vec2 line2P2) {
  // Equal products mean both points lie equally far from the other line on the same side, so the
  // lines are parallel. Coincident lines give zeros and count as not intersecting.
  return CrossProduct(line1P1, line1P2, line2P1) != CrossProduct(line1P1, line1P2, line2P2) ||
         CrossProduct(line2P1, line2P2, line1P1) != CrossProduct(line2P1, line2P2, line1P2);
}

void FindIntersection(host::Vec2 p1, host::Vec2 p2, host::Vec2 p3, host::Vec2 p4, bool& lines_intersect,
                      bool& segments_intersect, host::Vec2& intersection, host::Vec2& close_p1, host::Vec2& close_p2) {
  const float dx12 = p2.x - p1.x, dy12 = p2.y - p1.y;
  const float dx34 = p4.x - p3.x, dy34 = p4.y - p3.y;
  const float den = dy12 * dx34 - dx12 * dy34;
  // t1 and t2 are fractions along the two segments. For (0,0)-(4,0) and (1,-1)-(1,3), den is -16
  // and t1 = -4 / -16 = 0.25, so the crossing is (1,0).
  float t1 = ((p1.x - p3.x) * dy34 + (p3.y - p1.y) * dx34) / den;
  lines_intersect = den != 0.0f;
  intersection = {p1.x + dx12 * t1, p1.y + dy12 * t1};
  float t2 = ((p3.x - p1.x) * dy12 + (p1.y - p3.y) * dx12) / -den;
  // Parallel lines divide by zero above, leaving t1 and t2 infinite or NaN; both fail these
  // comparisons, so the flag is false.
  segments_intersect = t1 >= 0.0f && t1 <= 1.0f && t2 >= 0.0f && t2 <= 1.0f;
  // Clamping has to follow the flag, or any finite t would pass its range test.
  if (t1 < 0.0f) t1 = 0.0f; else if (t1 > 1.0f) t1 = 1.0f;
  if (t2 < 0.0f) t2 = 0.0f; else if (t2 > 1.0f) t2 = 1.0f;
  close_p1 = {p1.x + dx12 * t1, p1.y + dy12 * t1};
  close_p2 = {p3.x + dx34 * t2, p3.y + dy34 * t2};
}

float FindDistanceToSegment(host::Vec2 pt, host::Vec2 p1, host::Vec2 p2, host::Vec2& closest) {
  const float dx = p2.x - p1.x, dy = p2.y - p1.y;
  // A segment of no length would make the divisor below zero, so it is treated as a point.
  if (dx == 0.0f && dy == 0.0f) {
    closest = p1;
  } else {
    const float t = ((pt.x - p1.x) * dx + (pt.y - p1.y) * dy) / (dx * dx + dy * dy);
    if (t < 0.0f) {
      closest = p1;
    } else if (t > 1.0f) {
      closest = p2;
    } else {
      closest = {p1.x + t * dx, p1.y + t * dy};
    }
  }
  return host::Vec2::Distance(pt, closest);
}

float FindDistanceBetweenSegments(host::Vec2 p1, host::Vec2 p2, host::Vec2 p3, host::Vec2 p4, host::Vec2& close1,
                                  host::Vec2& close2) {
  bool linesIntersect = false, segmentsIntersect = false;
  host::Vec2 intersection;
  FindIntersection(p1, p2, p3, p4, linesIntersect, segmentsIntersect, intersection, close1, close2);
  if (segmentsIntersect) {
    close1 = close2 = intersection;
    return 0.0f;
  }
  // In a plane, the shortest gap between segments that do not cross touches an end point of one of
  // them, so four end point tests suffice. They replace the close points FindIntersection wrote;
  // on a tie the earlier pair stays.
  float best = FLT_MAX;
  host::Vec2 closest;
  const auto consider = [&](float distance, host::Vec2 a, host::Vec2 b) {
    if (distance < best) {
      best = distance;
      close1 = a;
      close2 = b;
    }
  };
  float d = FindDistanceToSegment(p1, p3, p4, closest);
  consider(d, p1, closest);
  d = FindDistanceToSegment(p2, p3, p4, closest);
  consider(d, p2, closest);
  d = FindDistanceToSegment(p3, p1, p2, closest);
  // From here the end point belongs to the second segment, so the pair is passed the other way
  // round.
  consider(d, closest, p3);
  d = FindDistanceToSegment(p4, p1, p2, closest);
  consider(d, closest, p4);
  return best;
}

}  // namespace Kovra::Mathx::MathUtil

namespace Kovra::Mathx::Geometry {

float NormaliseAngleDegrees(float angle) {
  // The subtracting loop must come last: a tiny negative such as -1e-9 rounds to 360 when a turn
  // is added, and has to be brought down to 0.
  if (!detail::ReduceForLoop(angle, 360.0f)) return angle;
  while (angle < 0.0f) angle += 360.0f;
  while (angle >= 360.0f) angle -= 360.0f;
  return angle;
}

float NormaliseAngleRadians(float angle) {
  constexpr float kTwoPi = 6.2831855f;
  if (!detail::ReduceForLoop(angle, kTwoPi)) return angle;
  while (angle < 0.0f) angle += kTwoPi;
  while (angle >= kTwoPi) angle -= kTwoPi;
  return angle;
}

bool IntersectRayWithPlane(host::Vec3& hitPoint, const host::Ray& ray, host::Vec3 planePoint, host::Vec3 planeNormal) {
  // A zero normal would make any ray look parallel, so the up direction stands in for it.
  if (planeNormal == host::Vec3::Zero()) planeNormal = host::Vec3::Up();
  const float den = host::Vec3::Dot(ray.Direction(), planeNormal);
  if (std::fabs(den) < host::Scalar::kEpsilon) {
    hitPoint = host::Vec3::Zero();
    return false;
  }
  const float t = host::Vec3::Dot(planePoint - ray.Origin(), planeNormal) / den;
  hitPoint = ray.Origin() + ray.Direction() * t;
  return true;
}

host::Vec3 RandomOnXZCircle() {
  // One shared random value picks the angle, so the point lies on the unit circle itself, not
  // inside it.
  const float a = host::Random::Shared().Value01() * 3.1415927f * 2.0f;
  return {std::cos(a), 0.0f, std::sin(a)};
}

}  // namespace Kovra::Mathx::Geometry
