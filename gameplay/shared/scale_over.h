#pragma once

#include "host/math/vec3.h"
#include "host/scene/transform.h"

// Scales a transform to `to` over `duration` with the tweening service, or at once when
// the engine runs none.
void ScaleOver(host::Transform& transform, host::Vec3 to, float duration);
