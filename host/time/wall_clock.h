#pragma once

#include <chrono>
#include <optional>

namespace host {

// The device's date and time. Real by default; a headless run or a test fixes the
// moment it starts at, after which it advances with the engine's unscaled time, so a
// run is repeatable and "tomorrow" is a matter of stepping frames.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // The local calendar offset of Now() from UTC, in seconds (the machine's zone, or the
  // fixed offset set for a simulated clock).
  static std::chrono::seconds LocalOffset();
  static TimePoint LocalNow();

  // From now on Now() reads `start` plus the unscaled game time elapsed since this call.
  static void Simulate(TimePoint start, std::chrono::seconds localOffset = std::chrono::seconds{0});
  // Moves a simulated clock forward (a player away from the game); no effect when real.
  static void Skip(std::chrono::seconds amount);
  static void UseRealTime();
  static bool IsSimulated();
};

}  // namespace host
