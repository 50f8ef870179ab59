#pragma once

#include <cstdint>
#include <map>

#include "core/singletons/singo.h"
#include "gameplay/session/stop_watch.h"

enum class pgStopWatch : int32_t { AppRunning = 0, GamePlayed = 1 };

// The stopwatches of the application and of the game in play.
class StopWatchMonos : public Singo<StopWatchMonos> {
 public:
  std::map<pgStopWatch, StopWatch> stotches{{pgStopWatch::AppRunning, {}}, {pgStopWatch::GamePlayed, {}}};

  StopWatch& Get(pgStopWatch which) { return stotches[which]; }
};
