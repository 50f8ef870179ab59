#pragma once

#include "core/singletons/mono_strange.h"
#include "core/initers/i_initer.h"
#include "core/types/rils_interfaces.h"

// The models step: loads the models that keep state in the store, in a fixed order,
// then the app timers (the free-gift timer counts the time since the closing date that
// the save region step loaded).
class PGModelsIniter : public MonoStrange, public IStartupStep {
 public:
  IRateGameRILSModel* rateGameRILSModel = nullptr;

  void Inject(host::inject::InjectionBinder& binder) override {
    rateGameRILSModel = binder.GetInstance<IRateGameRILSModel>();
  }

  void Initialize() override;
  StartupStep Step() const override { return StartupStep::Models; }
};
