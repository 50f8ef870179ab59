#pragma once

#include <optional>

#include "foundation/time/date_time.h"

namespace platform {
class ITrustedClock;
}

// "Now" from the tamper-resistant clock, as a stored date. Timers that pay out rewards
// measure time away with it, so winding the device clock forward gains nothing.
class TrustedTime {
 public:
  TrustedTime() = delete;
  // Nothing while the clock has no time it trusts.
  static std::optional<System::DateTime> Now();
  // The clock in use: the guarded system clock unless a test or the scene sets another.
  static void Use(platform::ITrustedClock* clock);
};
