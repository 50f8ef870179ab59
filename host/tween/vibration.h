#pragma once

#include <cstdint>

#include "host/math/vec3.h"

namespace host {

// Offsets from a resting value for punch and shake tweens, as pure functions of the
// tween's progress t in [0, 1]: both start and end at zero, so a finished or rewound
// tween leaves its target exactly where it was.

// Out to the full punch, then back and forth `vibrato` times with a shrinking swing.
// elasticity in [0, 1] scales how far the swings pass the rest position on the other
// side (0: they never pass it).
Vec3 PunchOffset(Vec3 punch, int vibrato, float elasticity, float t);

// `shakes` jumps to random offsets within ±strength on each axis, shrinking towards
// the end when fadeOut is set. The seed fixes the jumps, so the same tween replays the
// same shake.
Vec3 ShakeOffset(Vec3 strength, int shakes, bool fadeOut, uint32_t seed, float t);

}  // namespace host
