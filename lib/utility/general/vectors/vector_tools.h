#pragma once

#include "host/math/vec2.h"

namespace Kovra::Extensions::VectorTools {

// Counter-clockwise by degrees, converted with the factor 0.0174533.
host::Vec2 Rotate(host::Vec2 av2_Vector, float af_Angle);
// The turn itself, for callers that convert degrees with their own factor.
host::Vec2 RotateByRadians(host::Vec2 v, float radians);

}  // namespace Kovra::Extensions::VectorTools
