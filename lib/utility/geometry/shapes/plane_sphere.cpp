/*
 * Provides side and ray tests for a plane, and ray, triangle and surface-distance queries for a
 * sphere. The plane's tests rest on the signed distance n·x + d, so normal and distance have to
 * match. The sphere's ray positions are built from its ray distances.
 */
#include "lib/utility/geometry/shapes/plane_sphere.h"

#include <cmath>

#include "host/math/scalar.h"
#include "lib/utility/geometry/shapes/lines.h"
#include "lib/utility/geometry/shapes/triangle.h"

namespace Kovra::Pemdra {

// The distance is kept as given and belongs to the unit normal: (0,2,0) with -4 is the plane y =
// 4.
MMPlane::MMPlane(host::Vec3 normal, float distance) : normal_(normal.Normalized()), distance_(distance) {}

MMPlane::MMPlane(host::Vec3 a, host::Vec3 b, host::Vec3 c) {
  // The order of the points sets the facing: swapping b and c flips the normal.
  normal_ = host::Vec3::Cross(b - a, c - a).Normalized();
  distance_ = -host::Vec3::Dot(normal_, a);
}

void MMPlane::SetNormalAndPosition(host::Vec3 position, host::Vec3 normal) {
  normal_ = normal.Normalized();
  distance_ = -host::Vec3::Dot(normal_, position);
}

bool MMPlane::SameSide(host::Vec3 A, host::Vec3 B) const {
  const float dA = GetDistanceToPoint(A), dB = GetDistanceToPoint(B);
  // A point on the plane counts with the negative side, as in GetSide.
  return (dA > 0.0f && dB > 0.0f) || (dA <= 0.0f && dB <= 0.0f);
}

bool MMPlane::SameSide(const MMLine3D& line) const { return SameSide(line.A(), line.B()); }

bool MMPlane::Raycast(const host::Ray& ray, float& enter) const {
  const float vd = host::Vec3::Dot(ray.Direction(), normal_);
  const float nd = -host::Vec3::Dot(ray.Origin(), normal_) - distance_;
  if (host::Scalar::Approximately(vd, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  // From height 5 straight down onto y = 0 this is -5 / -1 = 5. A plane behind the origin leaves a
  // negative enter and returns false.
  enter = nd / vd;
  return enter > 0.0f;
}

std::optional<std::array<float, 2>> MMSphere::IntersectRayDistance(const host::Ray& ray) const {
  const host::Vec3 L = ray.Origin() - center;
  const float t = host::Vec3::Dot(-L, ray.Direction());
  // The squared half chord. With radius 1 and a unit direction, a start 3 before the centre gives
  // t = 3 and disc = 1, so the distances are 2 and 4. The negated test below also turns NaN into a
  // miss.
  const float disc = radius * radius - (L.SqrMagnitude() - t * t);
  if (!(disc >= 0.0f)) return std::nullopt;
  const float s = std::sqrt(disc);
  const float far = t + s, near = t - s;
  if (near > 0.0f && far > 0.0f && far > near) return std::array<float, 2>{near, far};
  // From inside the sphere the exit ahead comes first: starting at the centre with radius 1 gives
  // [1, -1].
  return std::array<float, 2>{far, near};
}

std::optional<std::array<host::Vec3, 2>> MMSphere::IntersectRayPositions(const host::Ray& ray) const {
  const auto distances = IntersectRayDistance(ray);
  if (!distances) return std::nullopt;
  const host::Vec3 dir = ray.Direction().Normalized();
  return std::array<host::Vec3, 2>{ray.Origin() + dir * (*distances)[0], ray.Origin() + dir * (*distances)[1]};
}

bool MMSphere::IntersectSphereTriangle(const MMTriangle3D& t, host::Vec3& result) const {
  result = t.ClosestPointOnSurface(center);
  return (result - center).SqrMagnitude() <= radius * radius;
}

double MMSphere::SurfaceDistanceBetween(host::Vec2 p, host::Vec2 q) const {
  const double k = std::sin(static_cast<double>(p.y)) * std::sin(static_cast<double>(q.y)) +
                   std::cos(static_cast<double>(p.y)) * std::cos(static_cast<double>(q.y)) *
                       std::cos(static_cast<double>(p.x) - static_cast<double>(q.x));
  // Arc cosine written through atan. Points a quarter turn apart on the equator have k = 0, so the
  // angle is pi / 2.
  const double angle = std::atan(-k / std::sqrt(1.0 - k * k)) + 1.5707963267948966;
  if (std::isnan(angle)) return 0.0;
  return angle * radius;
}

}  // namespace Kovra::Pemdra
