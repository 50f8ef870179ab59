/*
 * Holds the tolerance, side, distance and crossing tests for points and segments, plus vector text
 * and gizmo drawing. The functions keep no state; results beyond the return value go out through
 * reference parameters. Segment distance is built from two private helpers: an exact crossing test
 * comes first, and end-to-segment projections settle the remaining cases.
 */
#include "lib/utility/geometry/shapes/shape_support.h"

#include <cmath>
#include <limits>

#include "host/debug/gizmos.h"
#include "host/math/scalar.h"
#include "lib/utility/geometry/math/number_text.h"

namespace Kovra::Pemdra::ShapeSupport {

using host::Scalar::Approximately;

// The scalar overload is visible here only through the using declaration above; without it the
// vector overloads would hide it.
bool Approximately(host::Vec2 a, host::Vec2 b) { return Approximately(a.x, b.x) && Approximately(a.y, b.y); }
bool Approximately(host::Vec3 a, host::Vec3 b) {
  return Approximately(a.x, b.x) && Approximately(a.y, b.y) && Approximately(a.z, b.z);
}
bool Approximately(host::Color a, host::Color b) {
  return Approximately(a.r, b.r) && Approximately(a.g, b.g) && Approximately(a.b, b.b) && Approximately(a.a, b.a);
}
bool Approximately(host::Color32 a, host::Color32 b) { return a == b; }

// The sign of the 2D cross product of b - a and c - a decides. For a (0, 0), b (1, 0), c (0, 1) it
// is 1, so c is left; a point on the line gives 0 and is not.
bool IsLeft(host::Vec2 a, host::Vec2 b, host::Vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0.0f;
}

namespace {

host::Vec2 ClosestOnSegment(host::Vec2 p, host::Vec2 s, host::Vec2 e) {
  const host::Vec2 d = e - s;
  const float lengthSq = host::Vec2::Dot(d, d);
  // A segment shrunk to a point has no direction to project on, and the division below would be by
  // about zero.
  if (host::Scalar::Approximately(lengthSq, 0.0f)) return s;
  // Clamping keeps the result on the segment: from (0, 0) to (4, 0), the point (5, 3) gives 20 /
  // 16 = 1.25, cut to 1, so the end (4, 0) is returned.
  const float t = host::Scalar::Clamp01(host::Vec2::Dot(p - s, d) / lengthSq);
  return s + d * t;
}

bool Crossing(host::Vec2 a0, host::Vec2 a1, host::Vec2 b0, host::Vec2 b1, host::Vec2& at) {
  // Segments whose bounding boxes are apart cannot meet, so the divisions are skipped.
  if (std::fmax(a0.x, a1.x) < std::fmin(b0.x, b1.x) || std::fmax(b0.x, b1.x) < std::fmin(a0.x, a1.x) ||
      std::fmax(a0.y, a1.y) < std::fmin(b0.y, b1.y) || std::fmax(b0.y, b1.y) < std::fmin(a0.y, a1.y)) {
    return false;
  }
  const host::Vec2 r = a1 - a0, s = b1 - b0;
  const float den = r.x * s.y - r.y * s.x;
  // Parallel segments count as not crossing even when they overlap; LineToLineDistance then finds
  // the overlap through the segment ends.
  if (den == 0.0f) return false;
  const host::Vec2 q = b0 - a0;
  // t runs along the first segment and u along the second. For (0, 0)-(4, 0) and (1, -1)-(1, 3),
  // den is 16 and both are 4 / 16 = 0.25, so they meet at (1, 0).
  const float t = (q.x * s.y - q.y * s.x) / den;
  const float u = (q.x * r.y - q.y * r.x) / den;
  if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return false;
  at = a0 + r * t;
  return true;
}

}  // namespace

float LineToLineDistance(host::Vec2 aStart, host::Vec2 aEnd, host::Vec2 bStart, host::Vec2 bEnd, host::Vec2& aClose,
                         host::Vec2& bClose) {
  aClose = aStart;
  bClose = bStart;
  host::Vec2 crossing;
  if (Crossing(aStart, aEnd, bStart, bEnd, crossing)) {
    aClose = bClose = crossing;
    return 0.0f;
  }
  float best = std::numeric_limits<float>::infinity();
  const auto consider = [&](host::Vec2 onA, host::Vec2 onB) {
    const float d = (onA - onB).SqrMagnitude();
    if (d < best) {
      best = d;
      aClose = onA;
      bClose = onB;
    }
  };
  // When two segments do not cross, the shortest link between them touches an end of at least one,
  // so four projections cover every case. The point on the first segment must be passed first to
  // match aClose and bClose.
  consider(aStart, ClosestOnSegment(aStart, bStart, bEnd));
  consider(aEnd, ClosestOnSegment(aEnd, bStart, bEnd));
  consider(ClosestOnSegment(bStart, aStart, aEnd), bStart);
  consider(ClosestOnSegment(bEnd, aStart, aEnd), bEnd);
  return std::sqrt(best);
}

bool LineLineIntersection(host::Vec3& intersection, host::Vec3 linePoint1, host::Vec3 lineVec1, host::Vec3 linePoint2,
                          host::Vec3 lineVec2, float planarErrorFactor, bool includeEndPoints) {
  intersection = host::Vec3::Zero();
  const host::Vec3 lineVec3 = linePoint2 - linePoint1;
  const host::Vec3 c12 = host::Vec3::Cross(lineVec1, lineVec2);
  const host::Vec3 c32 = host::Vec3::Cross(lineVec3, lineVec2);
  const float planar = host::Vec3::Dot(lineVec3, c12);
  // The triple product grows with the lengths of the vectors, so the factor is not a plain
  // distance. Both bounds are exclusive: a factor of 0 rejects even exactly coplanar lines.
  if (planar >= planarErrorFactor || planar <= -planarErrorFactor) return false;
  const float s = host::Vec3::Dot(c32, c12) / c12.SqrMagnitude();
  // Parallel lines make c12 zero and s NaN. The negated form rejects NaN as well, which a test for
  // s < 0 or s > 1 would let through.
  if (!(s >= 0.0f && s <= 1.0f)) return false;
  intersection = linePoint1 + lineVec1 * s;
  if (includeEndPoints) return true;
  return !Approximately(intersection, linePoint1) && !Approximately(intersection, linePoint2);
}

bool IsPointBetweenTwoPoints(host::Vec3 p, host::Vec3 end1, host::Vec3 end2, float floatErrorFactor) {
  const host::Vec2 e{end2.x - end1.x, end2.y - end1.y};
  const host::Vec2 q{p.x - end1.x, p.y - end1.y};
  // The cross product equals the distance from the line times the segment length, so the same
  // tolerance is stricter in distance for longer segments.
  if (std::fabs(q.y * e.x - q.x * e.y) > floatErrorFactor) return false;
  const float along = host::Vec2::Dot(q, e);
  return along >= 0.0f && along <= host::Vec2::Dot(e, e);
}

std::string ToStringBetter(host::Vec3 v) {
  using Kovra::Mathx::NumberText::ToTextCurrentLocale;
  return "(" + ToTextCurrentLocale(v.x) + "," + ToTextCurrentLocale(v.y) + "," + ToTextCurrentLocale(v.z) + ")";
}

std::string ToText(host::Vec3 v) {
  using Kovra::Mathx::NumberText::ToText;
  return "(" + ToText(v.x) + ", " + ToText(v.y) + ", " + ToText(v.z) + ")";
}

void DrawCross(host::Vec3 position, float size) {
  host::Gizmos::DrawLine(position + host::Vec3::Forward() * size, position - host::Vec3::Forward() * size);
  host::Gizmos::DrawLine(position + host::Vec3::Up() * size, position - host::Vec3::Up() * size);
  host::Gizmos::DrawLine(position + host::Vec3::Right() * size, position - host::Vec3::Right() * size);
}

void DrawWireCircle(host::Vec3 position, float radius) {
  constexpr float kStep = 45.0f * 0.017453292f;
  host::Vec3 previous = position + host::Vec3{radius, 0.0f, 0.0f};
  // The eighth step reaches 360 degrees and closes the octagon at its starting point.
  for (int i = 1; i <= 8; ++i) {
    const float a = kStep * static_cast<float>(i);
    const host::Vec3 point = position + host::Vec3{std::cos(a) * radius, std::sin(a) * radius, 0.0f};
    host::Gizmos::DrawLine(previous, point);
    previous = point;
  }
}

}  // namespace Kovra::Pemdra::ShapeSupport
