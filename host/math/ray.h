#pragma once

#include "host/math/vec3.h"

namespace host {

// A half line from an origin; the direction is always stored normalised, so
// GetPoint(d) lies at distance d from the origin.
class Ray {
 public:
  Ray() = default;
  Ray(Vec3 origin, Vec3 direction) : origin_(origin), direction_(direction.Normalized()) {}

  Vec3 Origin() const { return origin_; }
  Vec3 Direction() const { return direction_; }
  void SetOrigin(Vec3 origin) { origin_ = origin; }
  void SetDirection(Vec3 direction) { direction_ = direction.Normalized(); }

  Vec3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vec3 origin_;
  Vec3 direction_ = Vec3::Forward();
};

}  // namespace host
