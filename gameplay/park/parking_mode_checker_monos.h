#pragma once

#include <optional>

#include "core/singletons/singo.h"
#include "registry/types/parking_mode.h"
#include "gameplay/shared/rectangle.h"

// Decides a park from the character's logical rectangle and the current zone's.
class ParkingModeCheckerMonos : public Singo<ParkingModeCheckerMonos> {
 public:
  float perfectThreshold = 0.5f;

  ParkingMode DetectParkingMode() const;

  // The two rectangles a park compares, when there are a character and a current zone.
  static std::optional<Rectangle> CharRectangle();
  static std::optional<Rectangle> CurrentZoneRectangle();
};
