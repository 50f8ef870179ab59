#pragma once

#include "gameplay/stats/parking_stats_controller.h"
#include "gameplay/stats/perfect_taps_in_arow_controller.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// The per-game counters under the statistics object. They are looked up when first read
// (and again if one is replaced), so children added after this component are found too.
class StatsOneGameManager : public host::Component {
 public:
  ParkingStatsController* yParkingStats() { return Find(parkingStats_); }
  PerfectTapsInArowController* yPerfectTapsInArow() { return Find(perfectTapsInArow_); }

 private:
  template <class T>
  T* Find(host::Ref<T>& cached) {
    if (!cached) cached = GetComponentInChildren<T>();
    return cached.Get();
  }

  host::Ref<ParkingStatsController> parkingStats_;
  host::Ref<PerfectTapsInArowController> perfectTapsInArow_;
};
