#pragma once

#include "host/scene/component.h"

// The zone's picture popping in from nothing.
class ParkingZonePopAnimView : public host::Component {
 public:
  static constexpr int VISU_FIXON = 0;  // the picture's child index
  float PopInTime = 0.2f;

  void PrepareForPopIn();
  void PopIn();

 private:
  host::Transform* Visu() const;
};
