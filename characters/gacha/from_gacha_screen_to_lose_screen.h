#pragma once

#include "host/inject/injection_binder.h"
#include "host/inject/signal.h"
#include "registry/types/rils_interfaces.h"

// Dispatched when the gacha screen is left towards the lose screen.
class FromGachaScreenToLoseScreenSignal : public host::inject::Signal {};

// Back to the lose screen with its offer rows brought up to date: the get-prize row goes
// when it can no longer be offered, the coins-to-go row takes its place when coins are short.
class FromGachaScreenToLoseScreenCommand : public host::inject::Command {
 public:
  // The lose screen's lower panel comes back after these, as it does after a row update.
  static constexpr float DelayAfterUpdateRils = 1.2f;
  static constexpr float OtherDelay4ShowMe = 0.2f;

  void Inject(host::inject::InjectionBinder& binder) {
    getPrizeRILSModel = binder.GetInstance<IGetPrizeRILSModel>();
    coinsToGoRILSModel = binder.GetInstance<ICoinsToGoRILSModel>();
    rilsStateModel = binder.GetInstance<IRilsStateModel>();
  }
  void Execute() override;

  IGetPrizeRILSModel* getPrizeRILSModel = nullptr;
  ICoinsToGoRILSModel* coinsToGoRILSModel = nullptr;
  IRilsStateModel* rilsStateModel = nullptr;
};
