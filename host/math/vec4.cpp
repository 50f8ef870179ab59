/*
 * Forwards the out-of-line Vec4 members to the shared templates, where w counts in lengths and dot
 * products like x, y and z.
 */
#include "host/math/vec4.h"

#include "host/math/vector_ops.h"

namespace host {

Vec4 Vec4::Normalized() const { return vector_ops::Normalized(*this); }

Vec4 Vec4::MoveTowards(Vec4 current, Vec4 target, float maxDistanceDelta) {
  return vector_ops::MoveTowards(current, target, maxDistanceDelta);
}

Vec4 Vec4::Project(Vec4 v, Vec4 onNormal) { return vector_ops::Project(v, onNormal); }

}  // namespace host
