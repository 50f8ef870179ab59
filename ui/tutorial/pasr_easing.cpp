/*
 * Maps a time onto a repeating curve by wrapping it into one period and testing the phase ends in
 * order.
 */
#include "ui/tutorial/pasr_easing.h"

#include <algorithm>
#include <cmath>

float PasrEasing::GetValue(float value, float pauseTime, float attackTime, float sustainTime, float releaseTime) {
  const float attackEnd = pauseTime + attackTime;
  const float sustainEnd = attackEnd + sustainTime;
  const float period = sustainEnd + releaseTime;
  // A curve without length has no phase to be in.
  if (!(period > 0)) return 0;
  value = std::fmod(value, period);
  if (value <= pauseTime) return 0;
  // Pause 1 and attack 2 turn 2 into 0.5; a zero attack is never divided by.
  if (value <= attackEnd) return std::clamp((value - pauseTime) / attackTime, 0.0f, 1.0f);
  if (value <= sustainEnd) return 1;
  if (value <= period) return std::clamp(1 - (value - sustainEnd) / releaseTime, 0.0f, 1.0f);
  return 0;
}
