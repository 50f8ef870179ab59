#pragma once

#include <concepts>

#include "core/singletons/mono_strange.h"
#include "core/initers/i_initer.h"
#include "registry/types/rils_interfaces.h"

// A model the models step loads: one that keeps state in the store has a Load. Required
// at compile time, so a renamed Load stops the build instead of silently loading nothing.
template <class Model>
concept StoredModel = requires(Model& model) {
  { Model::me() } -> std::convertible_to<Model*>;
  model.Load();
};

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
