/*
 * Tracks the current run of perfect parks and the longest one, both fed by the CharParked signal
 * and cleared by GameToBeStarted.
 */
#include "gameplay/stats/perfect_taps_in_arow_controller.h"

#include <algorithm>

#include "registry/pg_sig.h"

void PerfectTapsInArowController::OnCreate() {
  pgSIG::Char().CharParked.AddListener<&PerfectTapsInArowController::OnCharParked>(this);
  pgSIG::GP().GameToBeStarted.AddListener<&PerfectTapsInArowController::ResetStats>(this);
}

void PerfectTapsInArowController::OnDestroy() {
  pgSIG::Char().CharParked.RemoveListener<&PerfectTapsInArowController::OnCharParked>(this);
  pgSIG::GP().GameToBeStarted.RemoveListener<&PerfectTapsInArowController::ResetStats>(this);
}

void PerfectTapsInArowController::ResetStats() {
  perfectTaps_ = 0;
  _consecutivePerfectTaps = 0;
}

void PerfectTapsInArowController::OnCharParked(ParkingInfoTO info) {
  // Another parking mode ends the run but keeps the best: perfect, perfect, other, perfect leaves
  // a run of 1 and a best of 2.
  _consecutivePerfectTaps = info.ParkingMode == ParkingMode::Perfect ? _consecutivePerfectTaps + 1 : 0;
  perfectTaps_ = std::max(_consecutivePerfectTaps, perfectTaps_);
}
