#pragma once

#include "host/math/vec3.h"
#include "host/scene/transform.h"

namespace host {
class TweenService;
}

// The tweening service of the current engine, or none when the engine runs without one
// (the views then set their end values at once).
host::TweenService* ActiveTweens();

// Scales a transform to `to` over `duration` with the tweening service, or at once when
// the engine runs none.
void ScaleOver(host::Transform& transform, host::Vec3 to, float duration);
