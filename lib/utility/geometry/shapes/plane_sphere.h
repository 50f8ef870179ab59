#pragma once

#include <array>
#include <optional>

#include "host/math/plane.h"
#include "host/math/ray.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"

namespace Kovra::Pemdra {

class MMLine3D;
class MMTriangle3D;

// A plane n·x + d = 0 with a unit normal (zero for the default plane).
class MMPlane {
 public:
  MMPlane() = default;
  MMPlane(host::Vec3 normal, float distance);
  // Through position: d is taken from the unit normal, so the plane holds position
  // whatever the length of the normal passed.
  MMPlane(host::Vec3 position, host::Vec3 normal) { SetNormalAndPosition(position, normal); }
  MMPlane(host::Vec3 a, host::Vec3 b, host::Vec3 c);

  host::Vec3 Normal() const { return normal_; }
  // Stored as given, not normalised.
  void SetNormal(host::Vec3 normal) { normal_ = normal; }
  // The plane's point nearest the origin: −n·d.
  host::Vec3 Position() const { return normal_ * -distance_; }
  float Distance() const { return distance_; }
  bool GetSide(host::Vec3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  bool SameSide(host::Vec3 A, host::Vec3 B) const;
  bool SameSide(const MMLine3D& line) const;
  float GetDistanceToPoint(host::Vec3 point) const { return host::Vec3::Dot(normal_, point) + distance_; }
  bool Raycast(const host::Ray& ray, float& enter) const;
  void SetNormalAndPosition(host::Vec3 position, host::Vec3 normal);

 private:
  host::Vec3 normal_;
  float distance_ = 0.0f;
};

class MMSphere {
 public:
  static inline float EARTH_RADIUS = 6371.0088f;

  MMSphere() = default;
  explicit MMSphere(float r) : radius(r) {}
  MMSphere(host::Vec3 v, float r) : center(v), radius(r) {}

  void Setup(host::Vec3 p, float r) {
    center = p;
    radius = r;
  }
  bool ContainsPoint(host::Vec3 p) const { return (center - p).SqrMagnitude() <= radius * radius; }
  // Signed distances along the ray to where its line meets the sphere: [near, far] when
  // both lie ahead and differ, [far, near] otherwise; nothing on a miss.
  std::optional<std::array<float, 2>> IntersectRayDistance(const host::Ray& ray) const;
  std::optional<std::array<host::Vec3, 2>> IntersectRayPositions(const host::Ray& ray) const;
  // result is always written (the closest surface point of the triangle).
  bool IntersectSphereTriangle(const MMTriangle3D& t, host::Vec3& result) const;
  // Great-circle distance between two (longitude, latitude) points in radians.
  double SurfaceDistanceBetween(host::Vec2 p, host::Vec2 q) const;
  host::Vec3 TangentPlaneNormalAt(host::Vec3 q) const { return (q - center).Normalized(); }

  host::Vec3 center;
  float radius = 1.0f;
};

}  // namespace Kovra::Pemdra
