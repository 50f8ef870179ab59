#pragma once

// A pause-attack-sustain-release curve repeating with the period of its four phases:
// 0 while paused, rising to 1, holding 1, falling back to 0.
class PasrEasing {
 public:
  PasrEasing() = delete;
  static float GetValue(float value, float pauseTime, float attackTime, float sustainTime, float releaseTime);
};
