/*
 * Shows and hides the gift screen by scaling its visual root, and slides its lower panel up from
 * below. The panel registers itself with the keeper, which is how other code reaches its delays.
 */
#include "meta/gifts/free_gift_screen_unit.h"

#include "core/keeper/keeper.h"
#include "host/tween/tween_service.h"

void FreeGiftScreenUnit::Show(const OnCompleted& onCompleted, Animode) {
  // Cleared on show and left alone by Hide, because the return to the lose screen still reads it
  // afterwards.
  wasGiftOpened = false;
  EnableBridges();
  VisuLocalScale1();
  if (onCompleted) onCompleted();
}

void FreeGiftScreenUnit::Hide(const OnCompleted& onCompleted, Animode) {
  DisableBridges();
  VisuLocalScale0();
  if (onCompleted) onCompleted();
}

void FreeGiftScreenUIInfUnit::OnCreate() {
  CommonScreenUnit::OnCreate();
  Morvane::Library::Keeper::Keeper::Push<FreeGiftScreenUIInfUnit>(this);
}

void FreeGiftScreenUIInfUnit::SetInitialState() {
  GetTransform().SetLocalPosition({posHided.x, posHided.y, 0});
}

void FreeGiftScreenUIInfUnit::Show(const OnCompleted& onCompleted, Animode) {
  EnableBridges();
  // An earlier slide must not keep moving the panel while the new one runs.
  slide.Kill();
  slide = host::TweenService::Current()
              .LocalMoveAxis(GetTransform(), host::Axis::Y, YposShown, InDuration)
              .SetEase(host::Ease::OutQuad)
              .OnComplete([onCompleted] {
                if (onCompleted) onCompleted();
              });
}

void FreeGiftScreenUIInfUnit::Hide(const OnCompleted& onCompleted, Animode) {
  DisableBridges();
  slide.Kill();
  // Parks the panel at y -1200, so the next Show travels 620 units up to -580.
  SetInitialState();
  if (onCompleted) onCompleted();
}
