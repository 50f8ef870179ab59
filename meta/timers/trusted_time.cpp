/*
 * Turns the chosen clock's time since the Unix epoch into a UTC date in 100 ns ticks, and gives
 * nothing when the clock has no time or the ticks fall outside the valid range.
 */
#include "meta/timers/trusted_time.h"

#include <chrono>

#include "platform/clock/trusted_clock.h"

namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

platform::ITrustedClock* chosen = nullptr;

platform::ITrustedClock& Clock() {
  static platform::GuardedSystemClock guarded;
  return chosen != nullptr ? *chosen : guarded;
}

}  // namespace

std::optional<System::DateTime> TrustedTime::Now() {
  const auto now = Clock().Now();
  if (!now) return std::nullopt;
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  const int64_t ticks = kUnixEpochTicks + std::chrono::duration_cast<Ticks>(now->time_since_epoch()).count();
  if (!System::DateTime::IsValidTicks(ticks)) return std::nullopt;
  return System::DateTime(ticks, System::DateTimeKind::Utc);
}

// Only the pointer is kept, so the clock must outlive its use here; null brings back the guarded
// clock.
void TrustedTime::Use(platform::ITrustedClock* clock) { chosen = clock; }
