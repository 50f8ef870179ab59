#pragma once

#include "host/math/ray.h"
#include "host/math/vec3.h"

namespace host {

// An axis-aligned box from its centre and its extents (half sizes).
struct Bounds {
  Vec3 center;
  Vec3 extents;

  static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
  }

  constexpr Vec3 Size() const { return extents * 2.0f; }
  constexpr Vec3 Min() const { return center - extents; }
  constexpr Vec3 Max() const { return center + extents; }
  constexpr void SetMinMax(Vec3 min, Vec3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  // Faces included.
  constexpr bool Contains(Vec3 point) const {
    const Vec3 min = Min();
    const Vec3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
  }
  // Boxes that only touch (a shared face, edge or corner) intersect.
  constexpr bool Intersects(const Bounds& other) const {
    const Vec3 min = Min(), max = Max();
    const Vec3 otherMin = other.Min(), otherMax = other.Max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
  }

  // Grows the box just enough to hold point.
  constexpr void Encapsulate(Vec3 point) { SetMinMax(Vec3::Min(Min(), point), Vec3::Max(Max(), point)); }
  constexpr void Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
  }

  // True when the ray's whole line passes through the box (faces count), also when
  // the box lies behind the origin. t is the signed distance along the ray to where
  // the line enters the box: negative when the origin is inside or past the box; 0 on a miss.
  bool IntersectRay(const Ray& ray, float& t) const;

  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace host
