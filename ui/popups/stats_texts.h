#pragma once

#include <string>

#include "foundation/time/date_time.h"

// The texts of the statistics popup.
class StatsTexts {
 public:
  StatsTexts() = delete;
  static std::string Count(int32_t value);
  // Two decimals.
  static std::string Average(float value);
  // The hours, minutes and seconds components of the time played: whole days are not
  // shown, so 25 hours of play read 01:00:00.
  static std::string TimePlayed(System::TimeSpan span);
};
