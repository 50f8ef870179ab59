/*
 * Guards the start-up step that loads the models, partly at compile time and partly by running it.
 * The static assertions pin down which classes count as stored models, and the test follows the
 * free-gift timer from the global context through the timers step into the counter, which must all
 * hold one instance.
 */
#include <gtest/gtest.h>

#include "characters/skins/character_skin_model.h"
#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/hard_currency_wallet_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "shell/inject/context_boot_roots.h"
#include "gameplay/score/score_model.h"
#include "navigation/models/tutorial_model.h"
#include "shell/startup/pg_models_initer.h"
#include "shell/startup/pg_timers_initers.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "meta/timers/app_timer_counter_monom.h"

namespace {

// Has me() but no Load, so the concept must reject it. Neither sample class is defined further,
// because the concept only looks at declarations.
struct ModelWithoutLoad {
  static ModelWithoutLoad* me();
  void Reload();
};
struct ModelWithLoad {
  static ModelWithLoad* me();
  void Load();
};

// Every model the step names must keep its Load: a renamed one must not compile away.
static_assert(!StoredModel<ModelWithoutLoad>);
static_assert(StoredModel<ModelWithLoad>);
static_assert(StoredModel<SoftCurrencyWalletModel> && StoredModel<HardCurrencyWalletModel> &&
              StoredModel<ScoreModel> && StoredModel<CharacterSkinModel> && StoredModel<UnlockCharsModel> &&
              StoredModel<TutorialModel>);

TEST(ModelsStepTest, TimerHandedToTheCounterIsTheInstanceTheGlobalContextBinds) {
  host::LogCapture capture;  // the models are created on first use, which is logged
  host::Engine engine;
  host::Scene& scene = engine.GetScene();
  // The root has to exist before the models step is added, since that component gets its injected
  // fields on creation.
  scene.CreateObject("GlobalContext").AddComponent<GlobalContextBootRoot>();
  host::SceneObject& modelsObject = scene.CreateObject("Models");
  host::SceneObject& timersObject = scene.CreateObject("Timers", &modelsObject);
  AppTimerCounterMonom& counter = timersObject.AddComponent<AppTimerCounterMonom>();
  PGTimersIniters& timers = timersObject.AddComponent<PGTimersIniters>();
  PGModelsIniter& models = modelsObject.AddComponent<PGModelsIniter>();
  ASSERT_NE(models.rateGameRILSModel, nullptr) << "injected when created";

  // Only the models step is started by the test; the timer reaches the counter through its child.
  models.Initialize();
  INextFreeGiftTimerModel* shared = GlobalContextBootRoot::GetBinding<INextFreeGiftTimerModel>();
  EXPECT_EQ(timers.nextFreeGiftTimerModel, shared);
  ASSERT_EQ(counter.Timers().size(), 1u);
  // The cast compares both pointers as the same base type.
  EXPECT_EQ(counter.Timers()[0], static_cast<ITimerCountdown*>(shared));
  EXPECT_EQ(capture.Count(host::LogLevel::Error), 0u);
}

}  // namespace
