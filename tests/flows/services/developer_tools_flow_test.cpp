/*
 * Exercises the in-game developer tools by name through the debug panel and checks their effect on
 * wallets, log, navigation, statistics and scene objects. The fixture starts a game and waits for
 * home; a test then sets a switch or invokes a handler and reads the outcome from the live
 * singletons, the scene or a captured log. A switch is picked up by the next frame, so a step
 * comes between setting it and checking it, while the direct effects of a handler are checked as
 * soon as the call returns. The last test builds its own production run, in which the same names
 * lead to nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scene/game_scene.h"
#include "characters/gacha/prizes_manager.h"
#include "characters/wallets/hard_currency_wallet_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "foundation/log/jlog.h"
#include "foundation/waller/wallen.h"
#include "gameplay/path/path_builder.h"
#include "gameplay/stats/statistics_director.h"
#include "host/input/keyboard.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "navigation/juliet.h"
#include "platform/debug_panel/debug_panel.h"
#include "registry/pg_sig.h"
#include "navigation/idui.h"
#include "services/devtools/fast_testing_ui.h"
#include "services/devtools/path_manager.h"
#include "services/devtools/plat_spawner.h"
#include "services/devtools/profilizer.h"
#include "tests/flows/main_road/game_run.h"

namespace {

using platform::DebugPanel;

float Soft() { return SoftCurrencyWalletModel::me()->GetBalance(); }
float Hard() { return HardCurrencyWalletModel::me()->GetBalance(); }

// Turns on the log channels the testers write to, and back as they were.
class LoggedChannels {
 public:
  // Copies the current settings before changing any, so channels already on stay on and the
  // destructor can restore the exact values, even when a failed ASSERT leaves the test early.
  LoggedChannels() : saved_(JLog::Settings()) {
    JLogSettings settings = saved_;
    settings.ActiveLog = true;
    settings.Gacha = true;
    settings.Cloud = true;
    JLog::SetSettings(settings);
  }
  ~LoggedChannels() { JLog::SetSettings(saved_); }

 private:
  JLogSettings saved_;
};

// Keeps each score in order instead of just the last, so comparing the whole vector with a single
// value also fails if the signal fires twice.
struct BestScoreHeard {
  std::vector<int32_t> scores;
  void On(int32_t score) { scores.push_back(score); }
};

// GoogleTest builds a new fixture for each test, so each gets its own game and no wallet, path or
// navigation state is passed on through run. A failed ASSERT in SetUp skips the test body, which
// may therefore count on being at home.
class DeveloperToolsFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run.WaitForHome()); }

  // ASSERT_TRUE returns from this helper only: a name the panel refuses marks the test as failed,
  // but the calling test carries on with its next line.
  static void Set(const std::string& name, const platform::DebugValue& value) {
    ASSERT_TRUE(DebugPanel::Instance().SetValue(name, value)) << name;
  }
  // The name must be a registered bool entry, because the optional is dereferenced directly and
  // std::get throws when the value is of another type.
  static bool Switch(const std::string& name) { return std::get<bool>(*DebugPanel::Instance().GetValue(name)); }

  GameRun run;
};

// Each switch, set through the panel as the inspector would set it, acts at the next
// frame, once, and reads false again.
TEST_F(DeveloperToolsFlowTest, EachSwitchActsOnceAtTheNextFrameAndClearsItself) {
  LoggedChannels channels;
  BestScoreHeard heard;
  pgSIG::GP().NewBestScoreMadeByP.AddListener<&BestScoreHeard::On>(&heard);
  // Read before the switches act, to be compared with the count that one of them prints. The check
  // that follows keeps that comparison from being made on an empty list.
  const size_t prizes = PrizesManager::me()->GetCurrentlyAvailablePrizes().size();
  ASSERT_GT(prizes, 0u);
  // Shared by the wallet cases: prepare stores the balance and check compares with it, so no
  // opening balance is assumed. From 50, the plus case expects 60; the minus case then stores 60
  // and expects 50.
  float before = 0;
  // One row of the table: prepare runs before the log capture opens and the switch is set, check
  // runs after the frame in which the switch acted.
  struct Case {
    std::string switchName;
    std::function<void()> prepare;
    std::function<void(const host::LogCapture&)> check;
  };
  // The rows run in order within one game, so what one leaves behind is there for the next. Each
  // plus row stands before its minus row, so the ten taken away have just been added.
  const std::vector<Case> cases{
      {"EconomyFastTestingMonos.Plus10Soft", [&] { before = Soft(); },
       [&](const host::LogCapture&) { EXPECT_EQ(Soft(), before + 10); }},
      {"EconomyFastTestingMonos.Minus10Soft", [&] { before = Soft(); },
       [&](const host::LogCapture&) { EXPECT_EQ(Soft(), before - 10); }},
      {"EconomyFastTestingMonos.Plus10Hard", [&] { before = Hard(); },
       [&](const host::LogCapture&) { EXPECT_EQ(Hard(), before + 10); }},
      {"EconomyFastTestingMonos.Minus10Hard", [&] { before = Hard(); },
       [&](const host::LogCapture&) { EXPECT_EQ(Hard(), before - 10); }},
      {"EconomyFastTestingMonos.PurchaseProduct", [] { Set("EconomyFastTestingMonos.IDProduct", 1); },
       [](const host::LogCapture& log) {
         EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Deliver method of Example product"));
       }},
      {"EconomyFastTestingMonos.PurchaseStit", [] { Set("EconomyFastTestingMonos.IDStit", 2); },
       [](const host::LogCapture& log) {
         EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Deliver method of ExampleSTIT, quantity: 3"));
       }},
      {"SoganGodPowers.setNewBestScoreInSogan", [] { Set("SoganGodPowers.newBestScore", 4321); },
       [&](const host::LogCapture&) { EXPECT_EQ(heard.scores, std::vector<int32_t>{4321}); }},
      {"GCGodPower.triggerGC", [] {},
       [](const host::LogCapture& log) { EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Memory clean-up requested")); }},
      {"GCGodPower.unloadUnused", [] {},
       [](const host::LogCapture& log) {
         EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Unused resources unloaded: "));
       }},
      {"PrizeManagerTester.anyPrizeTrigger", [] {},
       [](const host::LogCapture& log) { EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Gacha: AnyPrize: true")); }},
      {"OptimizationTester.printAvailbaleFromGachien", [] {},
       [&](const host::LogCapture& log) {
         // The count dates from before the loop, so this also expects that the earlier rows leave
         // the number of available prizes unchanged.
         EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Currently avaiable prizes count " + std::to_string(prizes)));
         EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Currently avaiable prizes "));
       }},
      {"CutTester.test", [] {},
       [](const host::LogCapture& log) { EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Threshold")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switchName);
    c.prepare();
    // Opened anew for each row and after prepare, so a line logged by an earlier row cannot
    // satisfy this one.
    host::LogCapture capture;
    Set(c.switchName, true);
    run.Step();
    EXPECT_FALSE(Switch(c.switchName));
    c.check(capture);
  }
  // The listener is registered by pointer to a local object, so it is removed before that object
  // goes out of scope.
  pgSIG::GP().NewBestScoreMadeByP.RemoveListener<&BestScoreHeard::On>(&heard);
}

// The video purchase goes through the video flow and pays only after the video.
TEST_F(DeveloperToolsFlowTest, PurchaseByVideoDeliversAfterTheVideo) {
  // One capture spans the whole test, so the line that must be absent after the first frame and
  // present later is looked for in the same log.
  host::LogCapture capture;
  Set("EconomyFastTestingMonos.IDProdWVideo", 1);
  Set("EconomyFastTestingMonos.PurchaseWVideo", true);
  run.Step();
  EXPECT_FALSE(Switch("EconomyFastTestingMonos.PurchaseWVideo"));
  EXPECT_FALSE(capture.Contains(host::LogLevel::Normal, "Deliver method of Example product"));
  EXPECT_TRUE(run.StepUntil(
      [&] { return capture.Contains(host::LogLevel::Normal, "Deliver method of Example product"); }, 20.0f));
}

// The first frame after the switch brings the profiler object, and after the second the waits are
// open. With animCount at 3 the ids are 0, 1 and 2; id 3 is the first past the count and must not
// be executing.
TEST_F(DeveloperToolsFlowTest, FastTestHoldsItsAnimationWaitsOpenThroughAProfiler) {
  Set("FastTest.animCount", 3);
  Set("FastTest.activeAnimations", true);
  run.Step();
  EXPECT_NE(run.Scene().FindObjectByName(Profilizer::ObjectName), nullptr);
  run.Step();
  for (int id = 0; id < 3; ++id) EXPECT_TRUE(Morvane::Library::Wallen::IsOperationExecuting(id)) << id;
  EXPECT_FALSE(Morvane::Library::Wallen::IsOperationExecuting(3));
  EXPECT_TRUE(run.StepUntil([&] { return run.Scene().FindObjectByName(Profilizer::ObjectName) == nullptr; }, 1.0f));
  // Wallen is reached through static functions rather than through run, so the test ends the three
  // ids itself instead of leaving them open for whatever comes next.
  for (int id = 0; id < 3; ++id) Morvane::Library::Wallen::OperationEnded(id);
}

// No frame is stepped between an Invoke and its checks, so each handler has to write its lines
// before the call returns.
TEST_F(DeveloperToolsFlowTest, FastTestingHandlersPrintTheNavigatorTheTouchSwitchAndTheStatistics) {
  LoggedChannels channels;
  host::LogCapture capture;
  DebugPanel& panel = DebugPanel::Instance();
  ASSERT_TRUE(panel.Invoke("FastTestingUI.printJulietStack"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "\n Is Main busy: false, is indie busy: false"));
  ASSERT_TRUE(panel.Invoke("FastTestingUI.method4"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Is touch on:true")) << "home takes touches";

  // Taken just before method5, which raises the best score by one: with 7 stored, 8 is expected
  // both at once and after the restart.
  const int32_t best = StatisticsDirector::me()->HighScoreAllTime();
  ASSERT_TRUE(panel.Invoke("FastTestingUI.method5"));
  EXPECT_EQ(StatisticsDirector::me()->HighScoreAllTime(), best + 1);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Stast data before committing: \n "));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Stast data after committing: \n "));
  // The same expectation is repeated after a restart, because a value held only in memory would
  // pass the first check as well.
  run.Restart();
  ASSERT_TRUE(run.WaitForHome());
  EXPECT_EQ(StatisticsDirector::me()->HighScoreAllTime(), best + 1) << "committed to the store";
}

// The handlers that open screens: each lands on its screen.
TEST_F(DeveloperToolsFlowTest, FastTestingHandlersOpenTheirScreens) {
  struct Case {
    const char* handler;
    IDUI unit;
  };
  for (const Case& c : {Case{"FastTestingUI.MetoB", IDUI::Pop::AskForNotific}, Case{"FastTestingUI.method3", IDUI::M::S7Gacha}}) {
    SCOPED_TRACE(c.handler);
    ASSERT_TRUE(DebugPanel::Instance().Invoke(c.handler));
    // The unit alone is not enough: waiting until nothing is busy as well means the navigation has
    // settled before the game is restarted.
    EXPECT_TRUE(run.StepUntil([&] { return Juliet::CurrentUnitID() == c.unit && !Juliet::IsAnyBusy(); }, 5.0f));
    // Starts the next handler from home again, not from the screen that this one opened.
    run.Restart();
    ASSERT_TRUE(run.WaitForHome());
  }
}

// The handler pays its 101 coins and opens the push-gift popup with 101 over home, which
// pays them once more, as it pays a push's.
TEST_F(DeveloperToolsFlowTest, MetCPaysAndOpensThePushGiftPopupOverHome) {
  const float before = Soft();
  ASSERT_TRUE(DebugPanel::Instance().Invoke("FastTestingUI.MetC"));
  // Both payments must be in the wallet when Invoke returns, since no frame has run: from 50
  // coins, 50 + 2 * 101 = 252.
  EXPECT_EQ(Soft(), before + 2 * FastTestingUI::PushGiftCoins);
  host::SceneObject* popup = run.Scene().FindObjectByName("PushGiftPopup", true);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(run.StepUntil([&] { return popup->ActiveInHierarchy() && !Juliet::IsIndieBusy(); }, 2.0f));
  // The popup shows without becoming the current unit, so home is still the one reported.
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home);
}

TEST_F(DeveloperToolsFlowTest, PathManagerWalksThePiecesFasterAndResetsToWhereItStarted) {
  host::SceneObject* object = run.Scene().FindObjectByName("PathManager", true);
  ASSERT_NE(object, nullptr);
  auto* mover = object->GetComponent<PathManager>();
  ASSERT_NE(mover, nullptr);
  const host::Vec3 start = object->GetTransform().LocalPosition();
  // The top time scale is the ratio of the two speeds: an initial speed of 4 and a maximum of 10
  // would give 2.5.
  EXPECT_EQ(mover->maxTimeScale, mover->maxSpeed / mover->initialSpeed);

  host::LogCapture capture;
  ASSERT_TRUE(DebugPanel::Instance().Invoke("PathManager.StartMovement"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Start path: "));
  ASSERT_TRUE(mover->PathTween().IsActive());
  run.StepSeconds(2);
  EXPECT_FALSE(object->GetTransform().LocalPosition() == start);
  EXPECT_GT(mover->currentSpeed, mover->initialSpeed) << "speeding up";
  EXPECT_GT(mover->currentTimeScale, 1.0f);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Elapsed: "));

  ASSERT_TRUE(DebugPanel::Instance().Invoke("PathManager.ResetInitialState"));
  // The reset has to be complete when Invoke returns: the tween is stopped, the position is back
  // and the speed is zero before another frame runs.
  EXPECT_FALSE(mover->PathTween().IsActive());
  EXPECT_EQ(object->GetTransform().LocalPosition(), start);
  EXPECT_EQ(mover->currentSpeed, 0.0f);
  // A tween that outlived the reset would write the position again in one of these frames.
  run.Step(5);
  EXPECT_EQ(object->GetTransform().LocalPosition(), start) << "nothing moves it after the reset";
}

TEST_F(DeveloperToolsFlowTest, PlatSpawnerLaysFiftyPlatformsAlongThePathAtItsSteps) {
  host::SceneObject* object = run.Scene().FindObjectByName("PlatSpawner", true);
  ASSERT_NE(object, nullptr);
  auto* spawner = object->GetComponent<PlatSpawner>();
  ASSERT_NE(spawner, nullptr);
  {
    // The capture lives in its own block, so the single warning counted belongs to the call made
    // without a path. That call must leave spawnDistance at 5, or the first platform of the later
    // call would not lie at distance 5.
    host::LogCapture capture;
    ASSERT_TRUE(DebugPanel::Instance().Invoke("PlatSpawner.SpawnNewPlatform"));
    EXPECT_EQ(capture.Count(host::LogLevel::Warning), 1u) << "home has no path laid yet";
    EXPECT_EQ(object->ChildCount(), 0u);
    EXPECT_EQ(spawner->spawnDistance, 5.0f);
  }
  // The tap starts a game, and with it there is a path for PathBuilder to answer from.
  run.Tap();
  ASSERT_TRUE(run.WaitForScreen("GPScreenUnit"));
  const host::Vec3 fifth = PathBuilder::me()->GetPointAtDistance(5);
  const host::Vec3 tenth = PathBuilder::me()->GetPointAtDistance(10);
  ASSERT_TRUE(DebugPanel::Instance().Invoke("PlatSpawner.SpawnNewPlatform"));
  ASSERT_EQ(object->ChildCount(), 50u);
  EXPECT_EQ(object->Child(0).GetTransform().Position(), fifth);
  EXPECT_EQ(object->Child(1).GetTransform().Position(), tenth);
  EXPECT_EQ(object->Child(0).GetTransform().Rotation(), host::Quat::Identity());
  // The distance starts at 5 and grows by 5 with each platform: the first lies at 5, the second at
  // 10, the fiftieth at 250, which leaves 255 for the next one.
  EXPECT_EQ(spawner->spawnDistance, 5.0f + 50 * 5.0f);
}

// No shortcut is registered: holding keys down plays nothing and moves nothing.
TEST_F(DeveloperToolsFlowTest, PressingAnyKeyChangesNothing) {
  const app::GameSummary before = app::ReadGameSummary();
  const host::Vec3 mover = run.Scene().FindObjectByName("PathManager", true)->GetTransform().LocalPosition();
  host::Keyboard::SetHeld(host::Key::F12, true);
  // Thirty frames with the key held and thirty after its release give a shortcut the chance to act
  // on the press, during the hold or on the release.
  run.Step(30);
  host::Keyboard::SetHeld(host::Key::F12, false);
  run.Step(30);
  const app::GameSummary after = app::ReadGameSummary();
  EXPECT_EQ(after.navigationStack, before.navigationStack);
  EXPECT_EQ(after.currentUnit, before.currentUnit);
  EXPECT_EQ(after.softBalance, before.softBalance);
  EXPECT_EQ(after.bestScore, before.bestScore);
  EXPECT_EQ(after.gamesPlayed, before.gamesPlayed);
  EXPECT_EQ(run.Scene().FindObjectByName("PathManager", true)->GetTransform().LocalPosition(), mover);
  // A shortcut to the path or spawner tool would show here as a moved object or as spawned
  // children.
  EXPECT_EQ(run.Scene().FindObjectByName("PlatSpawner", true)->ChildCount(), 0u);
}

// Uses TEST instead of the fixture because the build state is given when the GameRun is
// constructed, and the fixture's own run is built without one.
TEST(DeveloperToolsProduction, ABuildWithoutDeveloperToolsHasNoneOfTheirEntries) {
  GameRun run(BuildState::Production);
  run.Step(2);
  // The tests above use these same names with success, so finding no value here comes from the
  // build state and not from a misspelt name.
  for (const char* name : {"GCGodPower.triggerGC", "EconomyFastTestingMonos.Plus10Soft", "CutTester.test"}) {
    EXPECT_FALSE(DebugPanel::Instance().GetValue(name).has_value()) << name;
  }
  EXPECT_FALSE(DebugPanel::Instance().Invoke("FastTestingUI.MetC"));
}

}  // namespace
