#pragma once

#include "gameplay/lines/gp_lines.h"

// The all-time average score: placed on the zone counted at that number in the game.
class AverageScoreLineMonom : public host::Component, public IGpLine {
 public:
  bool ToBeSetOnThisPlatform(const Rectangle& platformRect) override;
  void SetOnThisPlatform(const Rectangle& platformRect) override { PlaceLine(*this, platformRect); }
  void ResetLine() override;
  int32_t CountedZones() const { return numOfPlatformSpawned; }

 private:
  int32_t numOfPlatformSpawned = 0;
};
