/*
 * Turns a tap on the exit button into either one stored action or the navigator's way back.
 * Showing and hiding finish inside the call, since they only switch the button and the image's
 * raycast target. An action given to Warmup is used up by the next tap.
 */
#include "navigation/units/invisible_popup_exit.h"

#include "host/log/log.h"
#include "navigation/juliet.h"

void InvisiblePopupExit::OnCreate() {
  // Both references are looked up before the base OnCreate, because that runs SetInitialState,
  // which disables the bridges through them.
  if (!dummyImage) dummyImage = GetComponentInChildren<host::UIImage>(true);
  if (!invisibleExitButton) invisibleExitButton = GetComponentInChildren<host::UIButton>(true);
  if (invisibleExitButton) {
    invisibleExitButton->OnClick().Add(
        host::Delegate<void()>::Bind<&InvisiblePopupExit::onInvisibleExitButtonTapped>(this));
  }
  CommonScreenUnit::OnCreate();
}

void InvisiblePopupExit::OnDestroy() {
  if (invisibleExitButton) {
    invisibleExitButton->OnClick().Remove(
        host::Delegate<void()>::Bind<&InvisiblePopupExit::onInvisibleExitButtonTapped>(this));
  }
  CommonScreenUnit::OnDestroy();
}

void InvisiblePopupExit::EnableBridges() {
  if (invisibleExitButton) invisibleExitButton->SetInteractable(true);
  if (dummyImage) dummyImage->SetRaycastTarget(true);
}

void InvisiblePopupExit::DisableBridges() {
  if (invisibleExitButton) invisibleExitButton->SetInteractable(false);
  if (dummyImage) dummyImage->SetRaycastTarget(false);
}

void InvisiblePopupExit::Show(const OnCompleted& onCompleted, Animode) {
  EnableBridges();
  onCompleted();
}

void InvisiblePopupExit::Hide(const OnCompleted& onCompleted, Animode) {
  DisableBridges();
  onCompleted();
}

void InvisiblePopupExit::Warmup(std::function<void()> ovverideBackJuliet) {
  if (!ovverideBackJuliet) {
    host::Log::Warning(
        "Invisible Popup Exit: action go back override is null. Will not be used, instead default behavior will be "
        "use ( Juliet.GoBack() ).");
    return;
  }
  goBackOverridedAction = std::move(ovverideBackJuliet);
  ovverideGoBackAction = true;
}

void InvisiblePopupExit::onInvisibleExitButtonTapped() {
  if (ovverideGoBackAction) {
    // Flag and action are cleared before the action runs, so an action that calls Warmup again
    // arms the next tap instead of losing its override.
    ovverideGoBackAction = false;
    const std::function<void()> action = std::move(goBackOverridedAction);
    goBackOverridedAction = nullptr;
    Juliet::ExitIndieUnit(IDUI::Indies::InvisiblePopupExit);
    action();
    return;
  }
  // With nowhere to go back to, the tap is ignored and the overlay stays entered.
  if (!Juliet::CanGoBack()) return;
  Juliet::ExitIndieUnit(IDUI::Indies::InvisiblePopupExit);
  Juliet::GoBack();
}
