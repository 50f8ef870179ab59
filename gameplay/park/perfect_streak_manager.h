#pragma once

#include <cstdint>

// The run of perfect parks. It lives for the whole run of the application: only a good
// park and the character's reset clear it.
class PerfectStreakManager {
 public:
  static inline int32_t PerfectsToRegrow = 8;

  static void OnPerfect() { ++_perfectStreakCount; }
  static void ResetStreak() { _perfectStreakCount = 0; }
  // True on every PerfectsToRegrow-th perfect park of the run (never at 0).
  static bool IsMaxStreakReached() {
    return PerfectsToRegrow > 0 && _perfectStreakCount > 0 && _perfectStreakCount % PerfectsToRegrow == 0;
  }
  static int32_t GetStreakCount() { return _perfectStreakCount; }

 private:
  static inline int32_t _perfectStreakCount = 0;
};
