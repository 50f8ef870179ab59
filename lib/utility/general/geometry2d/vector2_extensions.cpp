/*
 * Provides planar tests and measurements on points, lines, circles and point lists. The 3D
 * variants project onto two axes and reuse the 2D code. The point-to-segment functions all build
 * on ClosestPointOnLineToPoint, and LineToLineDistance combines them with the crossing test.
 * Distances are compared as squares where possible, with the root taken at the end.
 */
#include "lib/utility/general/geometry2d/vector2_extensions.h"

#include <cmath>
#include <limits>

#include "host/math/scalar.h"
#include "lib/utility/general/geometry2d/segment_test.h"

namespace Kovra::Extensions::Vector2Extensions {

using host::Vec2;
using host::Vec3;

bool Approximately(Vec2 v, Vec2 other) {
  return host::Scalar::Approximately(v.x, other.x) && host::Scalar::Approximately(v.y, other.y);
}

// Only shortens: a vector already within magnitudeMax comes back unchanged, not stretched to it.
Vec2 Limit(Vec2 thiz, float magnitudeMax) {
  return thiz.Magnitude() <= magnitudeMax ? thiz : thiz.Normalized() * magnitudeMax;
}

float SqDistance(Vec2 a, Vec2 b) { return (a - b).SqrMagnitude(); }
float SqrMagnitude(Vec2 a) { return a.x * a.x + a.y * a.y; }

bool IsLeft(float x1, float y1, float x2, float y2, float x3, float y3) {
  // This is the cross product of a to b and a to c. For a (0,0), b (1,0) and c (0,1) it is 1, so c
  // is left; swapping a and b flips the sign.
  return (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1) > 0.0f;
}
bool IsLeft(Vec2 a, Vec2 b, Vec2 c) { return IsLeft(a.x, a.y, b.x, b.y, c.x, c.y); }
bool IsLeftXY(Vec3 a, Vec3 b, Vec3 c) { return IsLeft(a.x, a.y, b.x, b.y, c.x, c.y); }
bool IsLeftXZ(Vec3 a, Vec3 b, Vec3 c) { return IsLeft(a.x, a.z, b.x, b.z, c.x, c.z); }
bool IsLeftYZ(Vec3 a, Vec3 b, Vec3 c) { return IsLeft(a.y, a.z, b.y, b.z, c.y, c.z); }

bool LineIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, Vec2& intersection) {
  geometry_detail::SegmentCrossing c;
  if (!geometry_detail::CrossSegments(p1, p2, p3, p4, c)) return false;
  intersection = {p1.x + c.ax * c.d / c.f, p1.y + c.ay * c.d / c.f};
  return true;
}

bool LineIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      Vec2& intersection) {
  return LineIntersection({x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}, intersection);
}

namespace {
// U and V select the two components at compile time, so one body serves all three planes. The
// result goes through a local first, leaving intersection untouched on a miss.
template <float Vec3::*U, float Vec3::*V>
bool OnAxes(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, Vec3& intersection) {
  Vec2 hit;
  if (!LineIntersection({p1.*U, p1.*V}, {p2.*U, p2.*V}, {p3.*U, p3.*V}, {p4.*U, p4.*V}, hit)) return false;
  intersection.*U = hit.x;
  intersection.*V = hit.y;
  return true;
}
}  // namespace

bool LineIntersectionXY(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, Vec3& intersection) {
  return OnAxes<&Vec3::x, &Vec3::y>(p1, p2, p3, p4, intersection);
}
bool LineIntersectionXZ(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, Vec3& intersection) {
  return OnAxes<&Vec3::x, &Vec3::z>(p1, p2, p3, p4, intersection);
}
bool LineIntersectionYZ(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, Vec3& intersection) {
  return OnAxes<&Vec3::y, &Vec3::z>(p1, p2, p3, p4, intersection);
}

int32_t FindLineCircleIntersections(float cx, float cy, float radius, Vec2 point1, Vec2 point2, Vec2& intersection1,
                                    Vec2& intersection2) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float dx = point2.x - point1.x;
  const float dy = point2.y - point1.y;
  // Substituting point1 + t * (dx, dy) into the circle's equation gives A*t*t + B*t + C = 0. For
  // radius 5 at the origin and points (-10,3) and (0,3), A = 100, B = -200, C = 84 and det = 6400,
  // so t is 1.4 or 0.6 and the hits are (4,3) and (-4,3).
  const float A = dx * dx + dy * dy;
  const float B = 2.0f * ((point1.x - cx) * dx + (point1.y - cy) * dy);
  const float C = (point1.x - cx) * (point1.x - cx) + (point1.y - cy) * (point1.y - cy) - radius * radius;
  const float det = B * B - 4.0f * A * C;
  // Points closer than roughly 0.0003 define no usable direction, and A is a divisor below. A
  // negative det means the line misses the circle.
  if (static_cast<double>(A) <= 0.0000001 || det < 0.0f) {
    intersection1 = {kNaN, kNaN};
    intersection2 = {kNaN, kNaN};
    return 0;
  }
  // Exact equality, so a tangent that rounding nudges off zero reports two close points or none.
  if (det == 0.0f) {
    const float t = -B / (2.0f * A);
    intersection1 = {point1.x + t * dx, point1.y + t * dy};
    intersection2 = {kNaN, kNaN};
    return 1;
  }
  const float root = std::sqrt(det);
  // A is positive here, so intersection1 is the hit farther along the direction from point1 to
  // point2. t is not limited to 0..1, as hits may lie beyond either point.
  const float t1 = (-B + root) / (2.0f * A);
  const float t2 = (-B - root) / (2.0f * A);
  intersection1 = {point1.x + t1 * dx, point1.y + t1 * dy};
  intersection2 = {point1.x + t2 * dx, point1.y + t2 * dy};
  return 2;
}

bool TestLineAgainstCircle(Vec2 point1, Vec2 point2, Vec2 center, float radius) {
  // The points are discarded. A tangent counts as a hit, and so does a circle beyond the ends of
  // point1-point2, because the line is infinite.
  Vec2 first, second;
  return FindLineCircleIntersections(center.x, center.y, radius, point1, point2, first, second) > 0;
}

Vec2 ClosestPointOnCircle(Vec2 pos, Vec2 center, float radius) {
  const Vec2 offset = pos - center;
  // The offset is reduced to a direction and then stretched to radius, so a point inside moves
  // outwards and one outside moves inwards.
  return center + offset / offset.Magnitude() * radius;
}

Vec2 ClosestPointOnLineToPoint(Vec2 p, Vec2 a, Vec2 b) {
  // Despite its name this is the squared length, which makes t below a fraction of the segment
  // rather than a distance.
  const float length = (a - b).SqrMagnitude();
  // Nearly coincident ends collapse to a, avoiding a division by almost zero.
  if (host::Scalar::Approximately(length, 0.0f)) return a;
  const float t = Vec2::Dot(p - a, b - a) / length;
  if (t < 0.0f) return a;
  if (t > 1.0f) return b;
  return a + (b - a) * t;
}

float PointToLineDistanceSq(Vec2 p, Vec2 a, Vec2 b, Vec2& closestPointOnLine) {
  closestPointOnLine = ClosestPointOnLineToPoint(p, a, b);
  return (p - closestPointOnLine).SqrMagnitude();
}
float PointToLineDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 closest;
  return PointToLineDistanceSq(p, a, b, closest);
}
float PointToLineDistance(Vec2 p, Vec2 a, Vec2 b, Vec2& closestPointOnLine) {
  return std::sqrt(PointToLineDistanceSq(p, a, b, closestPointOnLine));
}
float PointToLineDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 closest;
  return PointToLineDistance(p, a, b, closest);
}

float LineToLineDistance(Vec2 aStart, Vec2 aEnd, Vec2 bStart, Vec2 bEnd, Vec2& aClose, Vec2& bClose) {
  // These defaults stand when no candidate compares below best, as happens with NaN distances.
  aClose = aStart;
  bClose = bStart;
  Vec2 crossing;
  // Crossing segments must be handled first, since the end-point search below would report a
  // positive distance for them.
  if (LineIntersection(aStart, aEnd, bStart, bEnd, crossing)) {
    aClose = crossing;
    bClose = crossing;
    return 0.0f;
  }
  // Without a crossing, the shortest link touches at least one end point, so four candidates
  // suffice. For (0,0)-(4,0) and (2,3)-(2,5) the squares are 13, 13, 9 and 25, giving distance 3
  // between (2,0) and (2,3).
  float best = std::numeric_limits<float>::max();
  Vec2 nearest;
  // End points of a against segment b, then those of b against segment a; ties keep
  // the earlier candidate.
  for (Vec2 end : {aStart, aEnd}) {
    const float d = PointToLineDistanceSq(end, bStart, bEnd, nearest);
    if (d < best) {
      best = d;
      aClose = end;
      bClose = nearest;
    }
  }
  for (Vec2 end : {bStart, bEnd}) {
    const float d = PointToLineDistanceSq(end, aStart, aEnd, nearest);
    if (d < best) {
      best = d;
      aClose = nearest;
      bClose = end;
    }
  }
  return std::sqrt(best);
}

Vec2 GetMin(std::span<const Vec2> l) {
  // An empty span returns this starting value, the largest float in both components; GetMax
  // likewise returns the lowest.
  Vec2 result{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  for (Vec2 v : l) result = Vec2::Min(result, v);
  return result;
}

Vec2 GetMax(std::span<const Vec2> l) {
  Vec2 result{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (Vec2 v : l) result = Vec2::Max(result, v);
  return result;
}

float CalculateTotalLength(std::span<const Vec2> l) {
  float length = 0.0f;
  // Starting at 1 makes empty and single-point lists total 0. The path is open: last to first is
  // not added.
  for (size_t i = 1; i < l.size(); ++i) length += Vec2::Distance(l[i - 1], l[i]);
  return length;
}

}  // namespace Kovra::Extensions::Vector2Extensions
