#pragma once

#include "host/math/ray.h"
#include "host/math/vec3.h"

namespace host {

// The plane of points p with Dot(normal, p) + distance == 0; normal is unit length
// (zero when built from a zero normal). The normal's side is the positive side.
class Plane {
 public:
  Plane() = default;
  Plane(Vec3 normal, float distance) : normal_(normal.Normalized()), distance_(distance) {}
  Plane(Vec3 normal, Vec3 point) : normal_(normal.Normalized()), distance_(-Vec3::Dot(normal_, point)) {}
  // Through three points; the normal is (b - a) x (c - a), the side a, b, c face.
  Plane(Vec3 a, Vec3 b, Vec3 c) : Plane(Vec3::Cross(b - a, c - a), a) {}

  Vec3 Normal() const { return normal_; }
  float Distance() const { return distance_; }

  // Signed: positive on the normal's side.
  float GetDistanceToPoint(Vec3 point) const { return Vec3::Dot(normal_, point) + distance_; }
  bool GetSide(Vec3 point) const { return GetDistanceToPoint(point) > 0.0f; }
  bool SameSide(Vec3 a, Vec3 b) const { return GetSide(a) == GetSide(b); }
  Vec3 ClosestPointOnPlane(Vec3 point) const { return point - normal_ * GetDistanceToPoint(point); }
  Plane Flipped() const { return Plane(-normal_, -distance_); }

  // enter = signed distance along the ray to the plane (0 when parallel); true only
  // when the plane lies ahead of the origin.
  bool Raycast(const Ray& ray, float& enter) const;

 private:
  Vec3 normal_ = Vec3::Up();
  float distance_ = 0.0f;
};

}  // namespace host
