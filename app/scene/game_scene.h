#pragma once

#include <string>

#include "host/runtime/host_runtime.h"

namespace app {

// What a finished run reports about the game, read from the game's own models.
struct GameSummary {
  int gamesPlayed = 0;
  int lastScore = 0;
  int bestScore = 0;
  int coins = 0;
  std::string lastGameEnd;  // empty until a game has ended
  std::string currentUnit;  // the navigator's current screen unit
};

// Composes the scene: every object, its components and the tuning values that differ
// from the code defaults, in one fixed creation order.
void BuildGameScene(host::HostRuntime& runtime);
GameSummary ReadGameSummary();

}  // namespace app
