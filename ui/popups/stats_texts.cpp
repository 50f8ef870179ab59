/*
 * Formats statistics values as display strings: whole counts through cached integer strings,
 * averages through snprintf, and play time as zero-padded clock fields.
 */
#include "ui/popups/stats_texts.h"

#include <cstdio>

#include "foundation/text/cached_stringed_ints.h"

std::string StatsTexts::Count(int32_t value) { return std::string(CachedStringedInts::ToStringFast(value)); }

std::string StatsTexts::Average(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

std::string StatsTexts::TimePlayed(System::TimeSpan span) {
  // A negative span reads 00:00:00; without the clamp its remainders would be negative and print
  // minus signs.
  const int64_t ticks = span.Ticks() > 0 ? span.Ticks() : 0;
  const int hours = static_cast<int>(ticks / System::TimeSpan::TicksPerHour % 24);
  const int minutes = static_cast<int>(ticks / System::TimeSpan::TicksPerMinute % 60);
  const int seconds = static_cast<int>(ticks / System::TimeSpan::TicksPerSecond % 60);
  char text[64];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
  return text;
}
