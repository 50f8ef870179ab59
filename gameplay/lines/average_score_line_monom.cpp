#include "gameplay/lines/average_score_line_monom.h"

#include <cmath>

#include "gameplay/stats/statistics_director.h"

bool AverageScoreLineMonom::ToBeSetOnThisPlatform(const Rectangle& /*platformRect*/) {
  ++numOfPlatformSpawned;
  return numOfPlatformSpawned == static_cast<int32_t>(std::floor(StatisticsDirector::me()->AverageScoreAllTime()));
}

void AverageScoreLineMonom::ResetLine() {
  ShowLine(*this, false);
  numOfPlatformSpawned = 0;
}
