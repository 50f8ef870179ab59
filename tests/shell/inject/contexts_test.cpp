/*
 * Builds a global and a scene context in a fresh engine and checks what their containers hand out.
 * Bindings are read both through the static GetBinding calls and through fields that injection
 * filled, and the two must lead to the same instances. The last test uses the scene root
 * differently, running its listing commands and comparing the captured log lines with the active
 * objects in the scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "characters/gacha/from_gacha_screen_to_lose_screen.h"
#include "shell/inject/context_boot_roots.h"
#include "core/singletons/mono_strange.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/render/particle_system.h"
#include "host/render/text_renderer.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_text.h"
#include "host/scene/scene_object.h"
#include "meta/gifts/from_free_gift_screen_to_lose.h"
#include "meta/rils/rils_stand_ins.h"
#include "meta/timers/next_free_gift_timer_model.h"

namespace {

// An injectable component like the gift handler: it receives the free-gift timer model.
class GiftHandler : public MonoStrange {
 public:
  // The handler asks for the interface only, so the pointer it gets shows which instance the
  // container chose for it.
  void Inject(host::inject::InjectionBinder& binder) override {
    nextFreeGiftTimerModel = binder.GetInstance<INextFreeGiftTimerModel>();
  }
  INextFreeGiftTimerModel* nextFreeGiftTimerModel = nullptr;
};

class ContextsTest : public ::testing::Test {
 protected:
  // The global root comes first and the handler last, below the scene root. No frame is stepped
  // here, so the handler must receive its model while these objects are being created.
  void SetUp() override {
    scene.CreateObject("GlobalContext").AddComponent<GlobalContextBootRoot>();
    host::SceneObject& sceneRoot = scene.CreateObject("SceneContext");
    sceneRoot.AddComponent<SceneContextBootRoot>();
    handler = &scene.CreateObject("Gift", &sceneRoot).AddComponent<GiftHandler>();
  }

  host::Engine engine;
  // Bound to the engine's own scene, so the engine has to stay declared above it.
  host::Scene& scene = engine.GetScene();
  GiftHandler* handler = nullptr;
};

TEST_F(ContextsTest, TimerModelIsOneInstanceForCodeOutsideAndInsideTheContainer) {
  INextFreeGiftTimerModel* model = GlobalContextBootRoot::GetBinding<INextFreeGiftTimerModel>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->TimerId(), IDTimers::TimeToNextFreeGift) << "post-constructed";
  // The handler sits under the scene root, yet it must hold the model that the global context
  // returns.
  EXPECT_EQ(handler->nextFreeGiftTimerModel, model);
  EXPECT_EQ(SceneContextBootRoot::GetBinding<INextFreeGiftTimerModel>(), model);
  // The interfaces do not offer the injected fields, so the tests cast down to the concrete
  // classes. That is valid only while the container binds exactly these classes to the interfaces.
  auto* center = static_cast<RilsChooserRulesCenter*>(
      GlobalContextBootRoot::GetBinding<IRilsChooserRulesCenter>());
  auto* timeToNext = static_cast<TimeToNextFreeGiftRILSModel*>(
      GlobalContextBootRoot::GetBinding<ITimeToNextFreeGiftRILSModel>());
  EXPECT_EQ(center->nextFreeGiftTimerModel, model);
  EXPECT_EQ(timeToNext->nextFreeGiftTimerModel, model);
}

TEST_F(ContextsTest, RowRulesShareTheGamesRowTable) {
  IRilsModelBij* table = GlobalContextBootRoot::GetBinding<IRilsModelBij>();
  auto* up = static_cast<RilsChooserRulesUp*>(GlobalContextBootRoot::GetBinding<IRilsChooserRulesUp>());
  auto* bottom =
      static_cast<RilsChooserRulesBottom*>(GlobalContextBootRoot::GetBinding<IRilsChooserRulesBottom>());
  auto* chooser = static_cast<RilsGeneralChooserModel*>(
      GlobalContextBootRoot::GetBinding<IRilsGeneralChooserModel>());
  // Both rule objects must point at one table; with separate copies, a change of rows seen by one
  // would be missed by the other.
  EXPECT_EQ(up->rilsModelBij, table);
  EXPECT_EQ(bottom->rilsModelBij, table);
  EXPECT_EQ(chooser->rilsChooser_Up, up);
  auto* rows = static_cast<RilsModelBij*>(table);
  EXPECT_EQ(rows->rateGameRILSModel, GlobalContextBootRoot::GetBinding<IRateGameRILSModel>());
  // The identifier is already set although the test never sets it, so it comes with the bound
  // model.
  EXPECT_EQ(static_cast<RateGameRILSModel*>(rows->rateGameRILSModel)->myId, IdRILS::A2_RATE_GAME);
}

TEST_F(ContextsTest, ScreenFlowSignalsAreBoundInTheSceneContextOnly) {
  auto* gacha = SceneContextBootRoot::GetBinding<FromGachaScreenToLoseScreenSignal>();
  auto* gift = SceneContextBootRoot::GetBinding<FromFreeGiftScreenToLoseSignal>();
  ASSERT_NE(gacha, nullptr);
  ASSERT_NE(gift, nullptr);
  gacha->Dispatch();
  gift->Dispatch();
  // A missing binding is reported by an exception and not by a null pointer, so callers cannot
  // test for it with a comparison.
  EXPECT_THROW(GlobalContextBootRoot::GetBinding<FromGachaScreenToLoseScreenSignal>(),
               host::inject::BindingError);
  EXPECT_NE(GlobalContextBootRoot::GetBinding<StartSignal>(),
            SceneContextBootRoot::GetBinding<StartSignal>())
      << "each context launches with a start signal of its own";
}

// A plain TEST without the fixture, because the fixture would create the root whose absence is
// being checked.
TEST(ContextRootsTest, GetBindingBeforeTheRootExistsFailsClearly) {
  EXPECT_THROW(GlobalContextBootRoot::GetBinding<INextFreeGiftTimerModel>(), std::logic_error);
}

TEST_F(ContextsTest, ListingCommandsWriteOneLabelledLinePerActiveObjectOfTheirKind) {
  scene.CreateObject("Spray").AddComponent<host::ParticleSystem>();
  scene.CreateObject("Score").AddComponent<host::UIText>();
  scene.CreateObject("Sign").AddComponent<host::TextRenderer>();
  scene.CreateObject("Play").AddComponent<host::UIButton>();
  scene.CreateObject("Retry").AddComponent<host::UIButton>();
  // AddComponent returns the button, and its object is then switched off. The button case below
  // lists only Play and Retry, so an inactive object must leave no line.
  scene.CreateObject("Hidden").AddComponent<host::UIButton>().Object().SetActive(false);
  auto* root = scene.FindFirstActive<SceneContextBootRoot>();
  ASSERT_NE(root, nullptr);

  struct Case {
    const char* name;
    // A pointer to member lets one loop run all four commands on the same root.
    void (SceneContextBootRoot::*list)() const;
    std::vector<std::pair<std::string, std::string>> lines;  // message, context
  };
  for (const Case& c : {Case{"particles", &SceneContextBootRoot::FindAllParticleSystem, {{"PS: Spray", "Spray"}}},
                        Case{"screen texts", &SceneContextBootRoot::FindAllScreenTexts, {{"UIText: Score", "Score"}}},
                        Case{"world texts", &SceneContextBootRoot::FindAllWorldTexts, {{"TextRenderer: Sign", "Sign"}}},
                        Case{"buttons", &SceneContextBootRoot::FindAllButtons,
                             {{"Button: Play", "Play"}, {"Button: Retry", "Retry"}}}}) {
    // A new capture for each case keeps the lines of one command out of the next comparison.
    host::LogCapture capture;
    (root->*c.list)();
    std::vector<std::pair<std::string, std::string>> lines;
    for (const host::LogEntry& entry : capture.Entries()) lines.emplace_back(entry.message, entry.context);
    // The comparison includes order: Play has to come before Retry, as they were created.
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

}  // namespace
