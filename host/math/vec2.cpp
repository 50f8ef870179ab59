/*
 * Forwards the out-of-line Vec2 members to the vector_ops templates, so the normalising threshold
 * is the one Vec3 and Vec4 use.
 */
#include "host/math/vec2.h"

#include "host/math/vector_ops.h"

namespace host {

Vec2 Vec2::Normalized() const { return vector_ops::Normalized(*this); }

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
  return vector_ops::MoveTowards(current, target, maxDistanceDelta);
}

float Vec2::Angle(Vec2 from, Vec2 to) { return vector_ops::Angle(from, to); }

}  // namespace host
