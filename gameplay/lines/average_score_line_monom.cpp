/*
 * Counts the zones it is asked about and claims the one whose number equals the average rounded
 * down.
 */
#include "gameplay/lines/average_score_line_monom.h"


#include "gameplay/stats/statistics_director.h"
#include "host/math/scalar.h"

bool AverageScoreLineMonom::ToBeSetOnThisPlatform(const Rectangle& /*platformRect*/) {
  // The query itself counts, so ask once per zone. An average of 7.8 picks the seventh; below 1
  // none matches.
  ++numOfPlatformSpawned;
  return numOfPlatformSpawned == host::Scalar::FloorToInt(StatisticsDirector::me()->AverageScoreAllTime());
}

void AverageScoreLineMonom::ResetLine() {
  ShowLine(*this, false);
  numOfPlatformSpawned = 0;
}
