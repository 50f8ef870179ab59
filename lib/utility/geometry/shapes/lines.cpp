/*
 * Answers intersection, side and distance queries on 2D and 3D segments, and draws them as gizmos.
 * The 2D line marks itself dirty on a change and computes its normal and midpoint when one is
 * asked for, while the 3D line recomputes its direction and length at once. Part of the geometry
 * is handed to ShapeSupport, which receives the end points or the stored direction.
 */
#include "lib/utility/geometry/shapes/lines.h"

#include <cfloat>
#include <cmath>

#include "host/debug/gizmos.h"
#include "host/scene/transform.h"
#include "lib/utility/geometry/shapes/shape_support.h"

namespace Kovra::Pemdra {

// Const getters call this, so it writes mutable fields. For (0,0) to (2,0) the normal is (0,-2)
// before scaling and (0,-1) after.
void MMLine2D::ResolveCalculations() const {
  if (!isDirty_) return;
  normal_ = host::Vec2{b_.y - a_.y, -(b_.x - a_.x)}.Normalized();
  mid_ = (a_ + b_) / 2.0f;
  isDirty_ = false;
}

host::Vec2 MMLine2D::Normal() const {
  ResolveCalculations();
  return normal_;
}

host::Vec2 MMLine2D::Center() const {
  ResolveCalculations();
  return mid_;
}

// Drops the height and lets z become the 2D y. The ends are written directly, so the cached normal
// and midpoint must be marked stale here.
void MMLine2D::SetFromXZ(const MMLine3D& other) {
  a_ = {other.A().x, other.A().z};
  b_ = {other.B().x, other.B().z};
  isDirty_ = true;
}

bool MMLine2D::IsLeft(host::Vec2 p) const { return ShapeSupport::IsLeft(a_, b_, p); }
bool MMLine2D::SameSide(host::Vec2 A, host::Vec2 B) const { return IsLeft(A) == IsLeft(B); }

// ua and ub are the fractions along this line and the other one where the two cross, and both must
// lie in [0, 1]. For (0,0)-(4,0) and (1,-1)-(1,1), denom is 8, ua = 2 / 8 and ub = 4 / 8, so the
// hit is (1,0).
bool MMLine2D::GetIntersection(const MMLine2D& other, host::Vec2& intersection) const {
  const float x1 = a_.x, y1 = a_.y, x2 = b_.x, y2 = b_.y;
  const float x3 = other.a_.x, y3 = other.a_.y, x4 = other.b_.x, y4 = other.b_.y;
  const float denom = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
  const float numA = (x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3);
  const float numB = (x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3);
  if (denom != 0.0f) {
    const float ua = numA / denom;
    if (ua < 0.0f || ua > 1.0f) return false;
    const float ub = numB / denom;
    if (ub < 0.0f || ub > 1.0f) return false;
    intersection = {x1 + ua * (x2 - x1), y1 + ua * (y2 - y1)};
    return true;
  }
  // A zero-length segment makes denom and one numerator vanish wherever it lies: the
  // segments are collinear only when both numerators vanish.
  if (numA != 0.0f || numB != 0.0f) return false;
  // Collinear: a point is on a segment when it lies within the segment's box on both axes
  // (one axis alone would let a point segment meet another anywhere along that axis).
  const auto within = [](host::Vec2 p, host::Vec2 s, host::Vec2 e) {
    return std::fmin(s.x, e.x) <= p.x && p.x <= std::fmax(s.x, e.x) && std::fmin(s.y, e.y) <= p.y &&
           p.y <= std::fmax(s.y, e.y);
  };
  // When collinear segments overlap, an end of one of them lies in the overlap, so testing the
  // four ends is enough. For (0,0)-(4,0) and (6,0)-(2,0) the first two candidates fail and (4,0)
  // is reported.
  for (const host::Vec2 candidate : {a_, other.a_, b_, other.b_}) {
    const bool onThis = within(candidate, a_, b_);
    const bool onOther = within(candidate, other.a_, other.b_);
    if (onThis && onOther) {
      intersection = candidate;
      return true;
    }
  }
  return false;
}

bool MMLine2D::Intersects(const MMLine2D& other) const {
  host::Vec2 scratch;
  return GetIntersection(other, scratch);
}

float MMLine2D::LineToLineDistance(const MMLine2D& other, host::Vec2& closestPoint, host::Vec2& otherClosestPoint) const {
  return ShapeSupport::LineToLineDistance(a_, b_, other.a_, other.b_, closestPoint, otherClosestPoint);
}

float MMLine2D::LineToPointDistance(host::Vec2 p, host::Vec2& closestPoint) const {
  const host::Vec2 d = b_ - a_;
  // A zero-length segment would make the division for t 0 / 0.
  if (d.x == 0.0f && d.y == 0.0f) {
    closestPoint = a_;
    return (p - a_).Magnitude();
  }
  // t is the projection of p as a fraction of the segment; outside 0 to 1 the nearer end is the
  // closest point.
  const float t = host::Vec2::Dot(p - a_, d) / host::Vec2::Dot(d, d);
  closestPoint = t < 0.0f ? a_ : (t > 1.0f ? b_ : a_ + d * t);
  return host::Vec2::Distance(p, closestPoint);
}

// Finds the distance without the closest point. A positive Dot means p lies beyond the second
// point passed, so that end is nearest; otherwise the cross product over the length is the height
// above the line. For (0,0)-(4,0), (7,4) is past the end and gives 5, while (1,3) gives 12 / 4 =
// 3.
float MMLine2D::LineToPointDistance(host::Vec2 p) const {
  if (a_ == b_) return (p - a_).Magnitude();
  if (Dot(a_, b_, p) > 0.0f) return (p - b_).Magnitude();
  if (Dot(b_, a_, p) > 0.0f) return (p - a_).Magnitude();
  return std::fabs(Cross(a_, b_, p) / (b_ - a_).Magnitude());
}

float MMLine2D::Dot(host::Vec2 a, host::Vec2 b, host::Vec2 p) { return host::Vec2::Dot(b - a, p - b); }
float MMLine2D::Cross(host::Vec2 a, host::Vec2 b, host::Vec2 p) {
  return (b - a).x * (p - a).y - (b - a).y * (p - a).x;
}

// Must run after any change to a_ or b_, since the intersection methods use the stored direction_,
// which keeps its full length.
void MMLine3D::Updated() {
  direction_ = b_ - a_;
  distance_ = direction_.Magnitude();
  directionNormalised_ = direction_.Normalized();
}

void MMLine3D::GizmoDraw() const {
  ShapeSupport::DrawCross(a_, 0.02f);
  ShapeSupport::DrawCross(b_, 0.02f);
  host::Gizmos::DrawLine(a_, b_);
}

host::Vec3 MMLine3D::ClosestPointTo(host::Vec3 p) const {
  if (a_ == b_) return a_;
  const host::Vec3 v = b_ - a_;
  const float t = host::Vec3::Dot(p - a_, v) / host::Vec3::Dot(v, v);
  if (t < 0.0f) return a_;
  if (t > 1.0f) return b_;
  return a_ + v * t;
}

bool MMLine3D::GetIntersection(const MMLine3D& other, host::Vec3& intersection, bool includeEndPoints) const {
  return ShapeSupport::LineLineIntersection(intersection, a_, direction_, other.a_, other.direction_, 1e-5f,
                                            includeEndPoints);
}

// The returned pointer refers to an element of segments, so it stays valid only as long as that
// vector keeps its elements in place.
const MMLine3D* MMLine3D::FindFirstIntersection(const MMLine3D& line, const std::vector<MMLine3D>& segments,
                                                host::Vec3& bestIntersection) {
  float best = FLT_MAX;
  const MMLine3D* result = nullptr;
  const host::Vec3 start = line.a_, direction = line.direction_;
  for (const MMLine3D& segment : segments) {
    host::Vec3 x;
    if (ShapeSupport::LineLineIntersection(x, start, direction, segment.a_, segment.direction_, 1e-5f, true)) {
      const float d = (x - start).Magnitude();
      // The strict comparison keeps the earlier segment when two hits are equally near.
      if (d < best) {
        best = d;
        result = &segment;
        bestIntersection = x;
      }
    }
  }
  return result;
}

// Comparing i + 1 with the size avoids a size() - 1 that would wrap around on an empty list.
void GizmoLine::OnDrawGizmos() const {
  // A destroyed transform breaks the line: the segments on either side of it are left out.
  for (size_t i = 0; i + 1 < transforms.size(); ++i) {
    const host::Transform* from = transforms[i].Get();
    const host::Transform* to = transforms[i + 1].Get();
    if (from != nullptr && to != nullptr) host::Gizmos::DrawLine(from->Position(), to->Position());
  }
}

}  // namespace Kovra::Pemdra
