/*
 * Puts the ray's point at distance t into the plane equation and solves for t.
 */
#include "host/math/plane.h"

#include "host/math/scalar.h"

namespace host {

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = Vec3::Dot(ray.Direction(), normal_);
  const float toPlane = -Vec3::Dot(ray.Origin(), normal_) - distance_;
  if (Scalar::Approximately(along, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  enter = toPlane / along;
  // An origin on the plane gives 0, hence false.
  return enter > 0.0f;
}

}  // namespace host
