#pragma once

#include <cstdint>

namespace Kovra::Extensions::Text {

// A duration of seconds rounded to whole milliseconds, split like a clock reading. Fails
// with an overflow error for values no duration can hold (NaN and infinities included).
struct TimeParts {
  int64_t minutes;  // within the hour
  int64_t seconds;
  int64_t milliseconds;
};
TimeParts SplitSeconds(float seconds);

}  // namespace Kovra::Extensions::Text
