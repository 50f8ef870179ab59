#pragma once

#include "core/singletons/mono_strange.h"

class IRateGameRILSModel;

// Opens the game's review page in the store on every rate request and records that the
// player has rated.
class GiveReviewRequestHandler : public MonoStrange {
 public:
  IRateGameRILSModel* rateGameRilsModel = nullptr;

  void Inject(host::inject::InjectionBinder& binder) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnGiveReviewRequest();
  bool listening_ = false;
};
