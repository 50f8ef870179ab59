#pragma once

#include <chrono>
#include <cstdint>
#include <limits>

namespace Kovra::Extensions::DateTimeExtention {

// 1970-01-01 00:00:00 as a clock reading with no time zone.
inline constexpr std::chrono::local_seconds unixTimestampStart{};

// Whole seconds from the epoch, truncated toward zero, saturated to 32 bits. The time
// point's clock reading is taken as it is: a local reading counts from local midnight.
template <class Clock, class Duration>
int32_t GetPosixTimestamp(std::chrono::time_point<Clock, Duration> dateTime) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(dateTime.time_since_epoch()).count();
  if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (seconds < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(seconds);
}

}  // namespace Kovra::Extensions::DateTimeExtention
