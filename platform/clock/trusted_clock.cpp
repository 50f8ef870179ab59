/*
 * Returns the highest device time read so far, so a clock set back freezes the result until it
 * catches up.
 */
#include "platform/clock/trusted_clock.h"

#include "host/time/wall_clock.h"

namespace platform {

std::optional<GuardedSystemClock::TimePoint> GuardedSystemClock::Now() {
  const TimePoint device = host::WallClock::Now();
  if (!latest_ || device > *latest_) latest_ = device;
  return latest_;
}

}  // namespace platform
