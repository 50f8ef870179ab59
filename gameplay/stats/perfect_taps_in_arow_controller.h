#pragma once

#include <cstdint>

#include "registry/types/parking_info_to.h"
#include "host/scene/component.h"

// The longest run of perfect parks in the current game.
class PerfectTapsInArowController : public host::Component {
 public:
  int32_t PerfectTaps() const { return perfectTaps_; }
  void ResetStats();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnCharParked(ParkingInfoTO info);

  int32_t perfectTaps_ = 0;
  int32_t _consecutivePerfectTaps = 0;
};
