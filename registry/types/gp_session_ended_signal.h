#pragma once

#include <cstdint>

#include "foundation/time/date_time.h"

// A finished game, sent once per lost game on the record-keyed bus and on its signal.
struct GpSessionEndedSignal {
  System::TimeSpan PlayingTime;
  int32_t Score = 0;
  int32_t HighScore = 0;  // the best score after this game's score was taken into it
};
