#pragma once

#include "characters/gacha/from_gacha_screen_to_lose_screen.h"
#include "core/keeper/keeper.h"
#include "core/singletons/mono_strange.h"

// The gacha screen's button handlers. Stand-in until the gacha screen is built: its exit
// leads back to the lose screen.
class GachaScreenEvents : public MonoStrange {
 public:
  FromGachaScreenToLoseScreenSignal* fromGachaScreenToLoseScreenSignal = nullptr;

  void Inject(host::inject::InjectionBinder& binder) override {
    fromGachaScreenToLoseScreenSignal = binder.GetInstance<FromGachaScreenToLoseScreenSignal>();
  }

  void ExitButtonTapped() {
    if (fromGachaScreenToLoseScreenSignal != nullptr) fromGachaScreenToLoseScreenSignal->Dispatch();
  }

 protected:
  void OnCreate() override {
    MonoStrange::OnCreate();
    Morvane::Library::Keeper::Keeper::KeeperPush(this);
  }
};
