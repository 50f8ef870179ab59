#pragma once

#include <cstdint>

#include "registry/types/game_tap_event.h"
#include "host/scene/component.h"

// The parks of the current game by kind, counted from its start request.
class ParkingStatsController : public host::Component {
 public:
  int32_t PerfectTaps() const { return perfectTaps_; }
  int32_t Shrinks() const { return shrinks_; }
  int32_t Growths() const { return growths_; }
  void ResetStats();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnGameTap(::GameTapEvent tapEvent);

  int32_t perfectTaps_ = 0;
  int32_t shrinks_ = 0;
  int32_t growths_ = 0;
};
