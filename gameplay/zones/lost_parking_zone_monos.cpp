/*
 * Compares the character's lower edge with the current zone's upper edge on each update of a
 * running game, and raises the loss signals once the character is above. The lost flag then blocks
 * further raises until GameToBeStarted clears it.
 */
#include "gameplay/zones/lost_parking_zone_monos.h"

#include "registry/pg_sig.h"
#include "foundation/waller/waller.h"
#include "gameplay/character/sizer_view.h"
#include "gameplay/session/game_session_state.h"
#include "gameplay/shared/guarded_fire.h"
#include "gameplay/zones/parking_zone_model.h"
#include "host/scene/scene_object.h"

namespace {
constexpr int32_t kLossAnimation = 264001;
}

void LostParkingZoneMonos::OnCreate() { pgSIG::GP().GameToBeStarted.AddListener<&LostParkingZoneMonos::resetVars>(this); }

void LostParkingZoneMonos::OnDestroy() {
  pgSIG::GP().GameToBeStarted.RemoveListener<&LostParkingZoneMonos::resetVars>(this);
}

// Expects the sizer as this object's parent and the character's root above it. The height comes
// from the sizer but the y from the root, so a root at 5 with a height of 2 gives 4.
float LostParkingZoneMonos::charDownEdgeY() const {
  const host::SceneObject* sizerObject = Object().Parent();
  if (sizerObject == nullptr) return GetTransform().Position().y;
  const host::SceneObject* root = sizerObject->Parent();
  const float rootY = root != nullptr ? root->GetTransform().Position().y : sizerObject->GetTransform().Position().y;
  const SizerView* sizer = sizerObject->GetComponent<SizerView>();
  return rootY - (sizer != nullptr ? sizer->Height() / 2.0f : 0.0f);
}

float LostParkingZoneMonos::platUpEdgeY() const {
  const ParkingZoneMonos* zone = ParkingZoneModel::me()->CurrentParkingZone();
  return zone != nullptr ? zone->GetTransform().Position().y + zone->Height() / 2.0f : 0.0f;
}

void LostParkingZoneMonos::OnUpdate() {
  if (lost || !GameSessionState::IsPlaying() || !ParkingZoneModel::isInScene()) return;
  // Without this check platUpEdgeY would return 0, and a character above that height would lose
  // with no zone to miss.
  if (ParkingZoneModel::me()->CurrentParkingZone() == nullptr) return;
  if (charDownEdgeY() <= platUpEdgeY() + smallOffsetLose) return;
  lost = true;
  Morvane::Library::Waller::AnimationStarted(kLossAnimation);
  GuardedFire(pgSIG::GP().PlayCharAnimPuff);
  GuardedFire(pgSIG::GP().GameLost, GameOverType::Miss);
}
