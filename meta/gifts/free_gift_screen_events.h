#pragma once

#include "core/keeper/keeper.h"
#include "core/singletons/mono_strange.h"
#include "meta/gifts/from_free_gift_screen_to_lose.h"

// The free-gift screen's button handlers. Stand-in until the gift screen is built: its
// exit leads back to the lose screen, without the analytics event.
class FreeGiftScreenEvents : public MonoStrange {
 public:
  FromFreeGiftScreenToLoseSignal* fromFreeGiftScreenToLoseSignal = nullptr;

  void Inject(host::inject::InjectionBinder& binder) override {
    fromFreeGiftScreenToLoseSignal = binder.GetInstance<FromFreeGiftScreenToLoseSignal>();
  }

  void ExitButtonTapped() {
    if (fromFreeGiftScreenToLoseSignal != nullptr) fromFreeGiftScreenToLoseSignal->Dispatch();
  }

 protected:
  void OnCreate() override {
    MonoStrange::OnCreate();
    Morvane::Library::Keeper::Keeper::KeeperPush(this);
  }
};
