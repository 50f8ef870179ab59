#pragma once

#include <cstdint>

#include "core/singletons/mono_strange.h"
#include "registry/types/rils_interfaces.h"

// Turns the rows' video requests into video payments; after the lose screen's video has
// paid, the bottom row is chosen again for the new balance.
class WatchVideoRequestHandler : public MonoStrange {
 public:
  void Inject(host::inject::InjectionBinder& binder) override;
  void Handle(int32_t idProduct);

  float category3RilsUpdateDelay = 2.0f;
  IRilsStateModel* rilsStateModel = nullptr;
  IGetPrizeRILSModel* getPrizeRilsModel = nullptr;
  ICoinsToGoRILSModel* coinsToGoRILSModel = nullptr;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void P200PurchaseExecuted(bool watched);
  void Category3RilsUpdate();
};
