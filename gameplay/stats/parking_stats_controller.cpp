/*
 * Counts the tap events of one game by kind. The counters are cleared when the next game is
 * requested, not when one ends, so StatisticsDirector can still read them at the session's end.
 */
#include "gameplay/stats/parking_stats_controller.h"

#include "registry/pg_sig.h"
#include "gameplay/stats/saturating_sum.h"

void ParkingStatsController::OnCreate() {
  pgSIG::GP().GameTapEvent.AddListener<&ParkingStatsController::OnGameTap>(this);
  pgSIG::GP().GameToBeStarted.AddListener<&ParkingStatsController::ResetStats>(this);
}

void ParkingStatsController::OnDestroy() {
  pgSIG::GP().GameTapEvent.RemoveListener<&ParkingStatsController::OnGameTap>(this);
  pgSIG::GP().GameToBeStarted.RemoveListener<&ParkingStatsController::ResetStats>(this);
}

void ParkingStatsController::ResetStats() {
  perfectTaps_ = 0;
  shrinks_ = 0;
  growths_ = 0;
}

// Each counter stops at the int32_t maximum instead of wrapping; a tap event of another kind
// changes nothing.
void ParkingStatsController::OnGameTap(::GameTapEvent tapEvent) {
  switch (tapEvent) {
    case ::GameTapEvent::Perfect: perfectTaps_ = SaturatingAdd(perfectTaps_, 1); break;
    case ::GameTapEvent::Grow: growths_ = SaturatingAdd(growths_, 1); break;
    case ::GameTapEvent::Shrink: shrinks_ = SaturatingAdd(shrinks_, 1); break;
  }
}
