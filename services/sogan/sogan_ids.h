#pragma once

#include <string>

// The identifiers the game uses on the game services; settings of the build
// (settings/SoganIds).
struct SoganIDs {
  struct LeaderBs {
    // The high-score leaderboard.
    static const std::string& HighestScore();
  };
};
