/*
 * Turns a 2D vector by the usual sine and cosine formula; Rotate converts degrees first, so (1, 0)
 * by 90 lands near (0, 1).
 */
#include "lib/utility/general/vectors/vector_tools.h"

#include <cmath>

namespace Kovra::Extensions::VectorTools {

host::Vec2 RotateByRadians(host::Vec2 v, float radians) {
  const float s = std::sin(radians);
  const float c = std::cos(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

host::Vec2 Rotate(host::Vec2 av2_Vector, float af_Angle) { return RotateByRadians(av2_Vector, af_Angle * 0.0174533f); }

}  // namespace Kovra::Extensions::VectorTools
