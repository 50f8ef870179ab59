#pragma once

#include "host/inject/injection_binder.h"
#include "host/inject/signal.h"
#include "registry/types/rils_interfaces.h"

// Dispatched when the free-gift screen is left towards the lose screen.
class FromFreeGiftScreenToLoseSignal : public host::inject::Signal {};

// Back to the lose screen: after an opened gift its centre row tells the time to the next
// gift and its bottom row is chosen again for the new balance; then the lower panel.
class FromFreeGiftScreenToLoseCommand : public host::inject::Command {
 public:
  void Inject(host::inject::InjectionBinder& binder) {
    rilsStateModel = binder.GetInstance<IRilsStateModel>();
    getPrizeRilsModel = binder.GetInstance<IGetPrizeRILSModel>();
    coinsToGoRILSModel = binder.GetInstance<ICoinsToGoRILSModel>();
  }
  void Execute() override;

  IRilsStateModel* rilsStateModel = nullptr;
  IGetPrizeRILSModel* getPrizeRilsModel = nullptr;
  ICoinsToGoRILSModel* coinsToGoRILSModel = nullptr;

 private:
  bool AnyBottomRow() const;
  void FinalOperations();
};
