#pragma once

#include "core/singletons/singleton.h"
#include "gameplay/zones/parking_zone_pond.h"
#include "host/scene/ref.h"

// Holds the pool "ParkingZonePond" that serves the zones, the coins and the shockwave
// rings; it looks the pool up by its object's name when it is created.
class PondHolder : public Singleton<PondHolder> {
 public:
  static constexpr const char* PondName = "ParkingZonePond";

  host::Ref<::ParkingZonePond> ParkingZonePond;

  // The held pool; without a holder in the scene, the scene's pool singleton.
  static ::ParkingZonePond* Pond();

 protected:
  void OnCreate() override;
};
