#pragma once

#include <cstdint>

// The curves of the speed ramp ("out" = fast start, slow end).
enum class SpeedEase : int32_t { Linear = 0, OutSine = 1, OutQuad = 2, OutCubic = 3 };

// The eased fraction of t in [0, 1].
float EvaluateSpeedEase(SpeedEase ease, float t);
