#pragma once

#include "host/inject/injection_binder.h"
#include "host/inject/signal.h"
#include "core/types/rils_interfaces.h"

// Dispatched when the free-gift screen is left towards the lose screen.
class FromFreeGiftScreenToLoseSignal : public host::inject::Signal {};

// Stand-in until the free-gift screen is built: it receives its members and does nothing yet.
class FromFreeGiftScreenToLoseCommand : public host::inject::Command {
 public:
  void Inject(host::inject::InjectionBinder& binder) {
    rilsStateModel = binder.GetInstance<IRilsStateModel>();
    getPrizeRilsModel = binder.GetInstance<IGetPrizeRILSModel>();
    coinsToGoRILSModel = binder.GetInstance<ICoinsToGoRILSModel>();
  }
  void Execute() override {}

  IRilsStateModel* rilsStateModel = nullptr;
  IGetPrizeRILSModel* getPrizeRilsModel = nullptr;
  ICoinsToGoRILSModel* coinsToGoRILSModel = nullptr;
};
