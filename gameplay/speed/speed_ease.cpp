/*
 * Clamps t to 0..1 and shapes it with the chosen curve; a value outside the enum returns the
 * clamped t, as Linear does.
 */
#include "gameplay/speed/speed_ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

float EvaluateSpeedEase(SpeedEase ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  switch (ease) {
    case SpeedEase::Linear: return t;
    case SpeedEase::OutSine: return std::sin(t * std::numbers::pi_v<float> / 2.0f);
    case SpeedEase::OutQuad: return 1.0f - u * u;
    case SpeedEase::OutCubic: return 1.0f - u * u * u;
  }
  return t;
}
