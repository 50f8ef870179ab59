#pragma once

#include <vector>

#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class Transform;
}

namespace Kovra::Pemdra {

class MMLine3D;

// A segment in the plane; its unit normal and midpoint are computed on first use after
// a change.
class MMLine2D {
 public:
  MMLine2D() = default;
  MMLine2D(host::Vec2 a, host::Vec2 b) : a_(a), b_(b) {}

  host::Vec2 A() const { return a_; }
  host::Vec2 B() const { return b_; }
  void SetA(host::Vec2 a) { a_ = a; isDirty_ = true; }
  void SetB(host::Vec2 b) { b_ = b; isDirty_ = true; }
  // The direction turned a quarter turn clockwise, unit length.
  host::Vec2 Normal() const;
  host::Vec2 Center() const;
  void ResolveCalculations() const;
  void SetFromXZ(const MMLine3D& other);
  bool IsLeft(host::Vec2 p) const;
  bool SameSide(host::Vec2 A, host::Vec2 B) const;
  // intersection is written only on a hit. Collinear segments intersect when they
  // overlap, whatever their direction; the point reported lies in the overlap (this
  // line's start when it can). A zero-length segment is a point: it meets a segment only
  // when it lies on it.
  bool GetIntersection(const MMLine2D& other, host::Vec2& intersection) const;
  bool Intersects(const MMLine2D& other) const;
  float LineToLineDistance(const MMLine2D& other, host::Vec2& closestPoint, host::Vec2& otherClosestPoint) const;
  float LineToPointDistance(host::Vec2 p, host::Vec2& closestPoint) const;
  float LineToPointDistance(host::Vec2 p) const;
  static float Dot(host::Vec2 a, host::Vec2 b, host::Vec2 p);
  static float Cross(host::Vec2 a, host::Vec2 b, host::Vec2 p);

 private:
  host::Vec2 a_;
  host::Vec2 b_;
  mutable host::Vec2 normal_;
  mutable host::Vec2 mid_;
  mutable bool isDirty_ = true;
};

// A segment in space whose length and direction are refreshed on every change.
class MMLine3D {
 public:
  MMLine3D() = default;
  MMLine3D(host::Vec3 p1, host::Vec3 p2) : a_(p1), b_(p2) { Updated(); }

  host::Vec3 A() const { return a_; }
  host::Vec3 B() const { return b_; }
  void SetA(host::Vec3 a) { a_ = a; Updated(); }
  void SetB(host::Vec3 b) { b_ = b; Updated(); }
  void Set(host::Vec3 p1, host::Vec3 p2) { a_ = p1; b_ = p2; Updated(); }
  void Reset() { Set({}, {}); }
  void Updated();
  float GetLength() const { return distance_; }
  host::Vec3 GetPositionAlongLine(float t) const { return a_ + (b_ - a_) * t; }
  host::Vec3 GetDirection() const { return direction_; }
  host::Vec3 GetHalfWay() const { return (a_ + b_) * 0.5f; }
  host::Vec3 GetNormalizedDirection() const { return directionNormalised_; }
  void GizmoDraw() const;
  host::Vec3 ClosestPointTo(host::Vec3 p) const;
  // This line is bounded (a segment), other is taken as an unbounded line.
  bool GetIntersection(const MMLine3D& other, host::Vec3& intersection, bool includeEndPoints) const;
  // The segment met nearest to line's start; nothing (and bestIntersection untouched)
  // when none is met.
  static const MMLine3D* FindFirstIntersection(const MMLine3D& line, const std::vector<MMLine3D>& segments,
                                               host::Vec3& bestIntersection);

 private:
  host::Vec3 a_;
  host::Vec3 b_;
  float distance_ = 0.0f;
  host::Vec3 direction_;
  host::Vec3 directionNormalised_;
};

// Draws a polyline through its transforms as gizmos (no closing line); a destroyed
// transform leaves out the segments that meet it.
class GizmoLine : public host::Component {
 public:
  std::vector<host::Ref<host::Transform>> transforms;
  void OnDrawGizmos() const;
};

}  // namespace Kovra::Pemdra
