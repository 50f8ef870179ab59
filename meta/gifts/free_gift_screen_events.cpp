/*
 * Turns taps on the gift screen's two exit buttons into one signal that starts the return to the
 * lose screen. Both handlers go through Leave, which logs which button was used and then
 * dispatches, so the buttons differ only in their analytics label. Injection supplies the signal,
 * and the handlers stay bound between OnEnable and OnDisable.
 */
#include "meta/gifts/free_gift_screen_events.h"

#include "core/keeper/keeper.h"
#include "foundation/analytics/tracy.h"
#include "host/inject/injection_binder.h"
#include "navigation/units/common_button_view.h"

void FreeGiftScreenEvents::Inject(host::inject::InjectionBinder& binder) {
  fromFreeGiftScreenToLoseSignal = binder.GetInstance<FromFreeGiftScreenToLoseSignal>();
}

void FreeGiftScreenEvents::OnCreate() {
  MonoStrange::OnCreate();
  Morvane::Library::Keeper::Keeper::KeeperPush(this);
}

void FreeGiftScreenEvents::OnEnable() {
  MonoStrange::OnEnable();
  if (exitButton != nullptr) exitButton->Tapped().Add(host::Delegate<void()>::Bind<&FreeGiftScreenEvents::ExitButtonTapped>(this));
  if (PlayAgainButton != nullptr) {
    PlayAgainButton->Tapped().Add(
        host::Delegate<void()>::Bind<&FreeGiftScreenEvents::returnToLoseScreenAfterOpenGift>(this));
  }
}

// Remove is given a delegate built from the same method and object as in OnEnable, so the two
// lists must change together.
void FreeGiftScreenEvents::OnDisable() {
  if (exitButton != nullptr) {
    exitButton->Tapped().Remove(host::Delegate<void()>::Bind<&FreeGiftScreenEvents::ExitButtonTapped>(this));
  }
  if (PlayAgainButton != nullptr) {
    PlayAgainButton->Tapped().Remove(
        host::Delegate<void()>::Bind<&FreeGiftScreenEvents::returnToLoseScreenAfterOpenGift>(this));
  }
  MonoStrange::OnDisable();
}

void FreeGiftScreenEvents::ExitButtonTapped() { Leave("Gift:: Back"); }

void FreeGiftScreenEvents::returnToLoseScreenAfterOpenGift() { Leave("Gift:: Continue"); }

// Without an injected signal the tap is still logged, but nothing is dispatched.
void FreeGiftScreenEvents::Leave(const char* label) {
  Morvane::Library::Tracy::Log(Morvane::Library::Analyter::EngineAnalytics, "Button Tapped",
                               {"Name button tapped", label});
  if (fromFreeGiftScreenToLoseSignal != nullptr) fromFreeGiftScreenToLoseSignal->Dispatch();
}
