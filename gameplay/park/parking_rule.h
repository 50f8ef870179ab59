#pragma once

#include "registry/types/parking_mode.h"
#include "gameplay/shared/rectangle.h"

// The decision of a park: no overlap is Missed; overlap with the centres at most
// `perfectThreshold` apart is Perfect; any other overlap (also a distance that is not a
// number) is Good.
inline ParkingMode DecideParkingMode(const Rectangle& character, const Rectangle& zone, float perfectThreshold) {
  if (!Rectangle::AreOverlapped(character, zone)) return ParkingMode::Missed;
  return Rectangle::Distance(character, zone) <= perfectThreshold ? ParkingMode::Perfect : ParkingMode::Good;
}
