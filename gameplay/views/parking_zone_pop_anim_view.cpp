/*
 * Shrinks the zone's first child to nothing, then grows it to full scale over PopInTime; on a zone
 * without children both calls do nothing.
 */
#include "gameplay/views/parking_zone_pop_anim_view.h"

#include "gameplay/shared/scale_over.h"
#include "host/scene/scene_object.h"

host::Transform* ParkingZonePopAnimView::Visu() const {
  if (Object().ChildCount() <= static_cast<size_t>(VISU_FIXON)) return nullptr;
  return &Object().Child(VISU_FIXON).GetTransform();
}

void ParkingZonePopAnimView::PrepareForPopIn() {
  if (host::Transform* visu = Visu()) visu->SetLocalScale(host::Vec3(0, 0, 0));
}

void ParkingZonePopAnimView::PopIn() {
  if (host::Transform* visu = Visu()) ScaleOver(*visu, host::Vec3(1, 1, 1), PopInTime);
}
