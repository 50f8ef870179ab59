#pragma once

#include "core/singletons/singo.h"
#include "gameplay/shared/rectangle.h"
#include "gameplay/zones/parking_zone_monos.h"
#include "host/scene/ref.h"
#include "host/util/event.h"

// The zone to park on next, and the announcement of every spawned zone.
class ParkingZoneModel : public Singo<ParkingZoneModel> {
 public:
  ParkingZoneMonos* CurrentParkingZone() const { return current_.Get(); }
  void SetCurrentParkingZone(ParkingZoneMonos* zone) { current_ = zone; }

  host::Event<Rectangle> OnNewParkZoneAdded;
  void InvokeNewParkZoneEvent(const Rectangle& rectangle) { OnNewParkZoneAdded.Raise(rectangle); }

 private:
  host::Ref<ParkingZoneMonos> current_;
};
