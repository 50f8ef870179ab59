/*
 * Cuts a tick count into days, clock fields and a sub-second rest and appends them to one stack
 * buffer, with days and rest left out when zero.
 */
#include "gameplay/shared/time_span_text.h"

#include <cstdio>
#include <cstdlib>

std::string TimeSpanText(System::TimeSpan span) {
  using System::TimeSpan;
  const int64_t ticks = span.Ticks();
  // The magnitude as unsigned, so the smallest tick count has one too.
  const uint64_t magnitude = ticks < 0 ? 0u - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  const uint64_t days = magnitude / TimeSpan::TicksPerDay;
  // The remainder takes out whole days, so 25 hours give day 1 and hour 1, printed as 1.01:00:00.
  const uint64_t hours = magnitude / TimeSpan::TicksPerHour % 24;
  const uint64_t minutes = magnitude / TimeSpan::TicksPerMinute % 60;
  const uint64_t seconds = magnitude / TimeSpan::TicksPerSecond % 60;
  const uint64_t fraction = magnitude % TimeSpan::TicksPerSecond;
  char buffer[64];
  int length = std::snprintf(buffer, sizeof(buffer), "%s", ticks < 0 ? "-" : "");
  if (days > 0) length += std::snprintf(buffer + length, sizeof(buffer) - length, "%llu.", static_cast<unsigned long long>(days));
  length += std::snprintf(buffer + length, sizeof(buffer) - length, "%02llu:%02llu:%02llu",
                          static_cast<unsigned long long>(hours), static_cast<unsigned long long>(minutes),
                          static_cast<unsigned long long>(seconds));
  // Zero padding to seven digits keeps the place value: a rest of 5 ticks prints as .0000005, not
  // .5.
  if (fraction > 0) std::snprintf(buffer + length, sizeof(buffer) - length, ".%07llu", static_cast<unsigned long long>(fraction));
  return buffer;
}
