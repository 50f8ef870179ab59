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
  // Hours, minutes and seconds of play, the hours counted in total so whole days of play
  // are not dropped (25 hours read 25:00:00).
  static std::string TimePlayed(System::TimeSpan span);
};
