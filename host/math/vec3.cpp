/*
 * Forwards to the templates shared with the other vector types; only ClampMagnitude does its own
 * arithmetic here.
 */
#include "host/math/vec3.h"

#include "host/math/vector_ops.h"

namespace host {

Vec3 Vec3::Normalized() const { return vector_ops::Normalized(*this); }

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
  return vector_ops::MoveTowards(current, target, maxDistanceDelta);
}

float Vec3::Angle(Vec3 from, Vec3 to) { return vector_ops::Angle(from, to); }

Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) { return vector_ops::Project(v, onNormal); }

Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
  const float sqrLength = v.SqrMagnitude();
  // Comparing squares spares short vectors the root and keeps a zero vector from being divided by
  // its zero length.
  if (sqrLength <= maxLength * maxLength) return v;
  return v / std::sqrt(sqrLength) * maxLength;
}

}  // namespace host
