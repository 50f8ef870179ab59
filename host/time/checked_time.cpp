/*
 * Converts outside counts to clock points, adds durations without signed overflow, and formats
 * points as UTC text. Both count conversions share one template, which checks the range in the
 * count's own unit before it converts.
 */
#include "host/time/checked_time.h"

#include <ctime>

namespace host {
namespace {

using Clock = std::chrono::system_clock;

template <class Unit>
std::optional<Clock::time_point> FromCount(int64_t count) {
  // The clock's end in whole units, rounded down, so converting the last accepted count to clock
  // ticks cannot overflow.
  constexpr int64_t kLatest = std::chrono::duration_cast<Unit>(Clock::time_point::max().time_since_epoch()).count();
  if (count < 0 || count > kLatest) return std::nullopt;
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Unit(count)));
}

}  // namespace

std::optional<Clock::time_point> TimePointFromUnixSeconds(int64_t seconds) {
  return FromCount<std::chrono::seconds>(seconds);
}

std::optional<Clock::time_point> TimePointFromUnixMilliseconds(int64_t milliseconds) {
  return FromCount<std::chrono::milliseconds>(milliseconds);
}

Clock::time_point SaturatingAdd(Clock::time_point point, Clock::duration amount) {
  Clock::rep sum = 0;
  if (!__builtin_add_overflow(point.time_since_epoch().count(), amount.count(), &sum)) {
    return Clock::time_point(Clock::duration(sum));
  }
  // A sum overflows only when both operands have the same sign, so the sign of the amount tells
  // which end was passed.
  return amount.count() > 0 ? Clock::time_point::max() : Clock::time_point::min();
}

std::string UtcText(std::chrono::system_clock::time_point point) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(point);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace host
