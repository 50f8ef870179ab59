/*
 * Looks the zone pool up once at creation; Pond() hands it out, or the pool's own singleton when
 * no holder or held pool exists.
 */
#include "gameplay/zones/pond_holder.h"

#include "host/scene/scene.h"

void PondHolder::OnCreate() {
  Singleton<PondHolder>::OnCreate();
  if (host::SceneObject* object = GetScene().FindObjectByName(PondName, true)) {
    ParkingZonePond = object->GetComponent<::ParkingZonePond>();
  }
}

::ParkingZonePond* PondHolder::Pond() {
  const PondHolder* holder = Istance();
  if (holder != nullptr && holder->ParkingZonePond) return holder->ParkingZonePond.Get();
  return ::ParkingZonePond::me();
}
