#pragma once

#include "host/inject/injection_binder.h"
#include "host/inject/signal.h"
#include "core/types/rils_interfaces.h"

// Dispatched when the gacha screen is left towards the lose screen.
class FromGachaScreenToLoseScreenSignal : public host::inject::Signal {};

// Stand-in until the gacha screen is built: it receives its members and does nothing yet.
class FromGachaScreenToLoseScreenCommand : public host::inject::Command {
 public:
  void Inject(host::inject::InjectionBinder& binder) {
    getPrizeRILSModel = binder.GetInstance<IGetPrizeRILSModel>();
    coinsToGoRILSModel = binder.GetInstance<ICoinsToGoRILSModel>();
    rilsStateModel = binder.GetInstance<IRilsStateModel>();
  }
  void Execute() override {}

  IGetPrizeRILSModel* getPrizeRILSModel = nullptr;
  ICoinsToGoRILSModel* coinsToGoRILSModel = nullptr;
  IRilsStateModel* rilsStateModel = nullptr;
};
