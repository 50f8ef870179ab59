/*
 * Checks when sending the app to the background pauses the game, and when the back key is
 * reported. Both depend on switches in the Toggler, which outlive a test, so each test turns back
 * on what it turned off. Signals are counted by a small listener that lives as long as its scope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "host/input/input.h"
#include "tests/ui/screen_fixture.h"
#include "ui/backkey/back_button_press_notifier.h"
#include "ui/backkey/pause_checker.h"

namespace {

using Morvane::Library::ToggleSystem::ToggleState;
using Morvane::Library::ToggleSystem::Toggler;

// Counts how often a signal fires during its lifetime. The listener holds this object's address,
// so the counter must stay where it was built until its destructor has removed the listener.
class SignalCounter {
 public:
  explicit SignalCounter(const pgSIG::Sig<>& signal) : _signal(signal) {
    _signal.AddListener(Listener());
  }
  ~SignalCounter() { _signal.RemoveListener(Listener()); }
  int count = 0;

 private:
  // Built anew for adding and for removing. The two can be matched because they share the same
  // owner and the same static tag, although each holds its own lambda.
  pgSIG::Sig<>::Listener Listener() {
    static constexpr char tag = 0;
    return pgSIG::Sig<>::Listener::FromCallable(this, &tag, [this] { ++count; });
  }
  pgSIG::Sig<> _signal;
};

class PauseCheckerTest : public SceneNavigatorTest {
 protected:
  void SetUp() override {
    SceneNavigatorTest::SetUp();
    StartAtHome();
    MakeUnit(IDUI::M::S2GP);
    MakeUnit(IDUI::M::S3Pause);
    checker = &engine.GetScene().CreateObject("PauseChecker").AddComponent<PauseChecker>();
  }

  PauseChecker* checker = nullptr;
};

// A pause is reported only with the game screen in front, the switch on and no loss since the last
// reset. After a loss, ToStart does not lift the block, but Special_Reset does, and the count goes
// from 1 to 2.
TEST_F(PauseCheckerTest, BackgroundingPausesOnlyARunningGame) {
  SignalCounter paused(pgSIG::GP().GamePaused);
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(paused.count, 0) << "home";

  Juliet::ShowUnit(IDUI::M::S2GP);
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(paused.count, 1);

  pgSIG::GP().GameLost.Fire(GameOverType{});
  engine.SetApplicationPaused(true);
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToStart);
  engine.SetApplicationPaused(true);
  EXPECT_EQ(paused.count, 1) << "off after a loss, whatever other states come";
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::Special_Reset);
  engine.SetApplicationPaused(true);
  EXPECT_EQ(paused.count, 2);

  Toggler::Toggle(IDToggles::T98_PAUSE_CHECKER, ToggleState::Off);
  engine.SetApplicationPaused(true);
  EXPECT_EQ(paused.count, 2) << "the tutorial's switch";
  Toggler::Toggle(IDToggles::T98_PAUSE_CHECKER, ToggleState::On);
  Juliet::ShowUnit(IDUI::M::S3Pause);
  engine.SetApplicationPaused(true);
  EXPECT_EQ(paused.count, 2) << "already on the pause screen";
}

class BackKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    notifier = &engine.GetScene().CreateObject("BackKey").AddComponent<BackButtonPressNotifier>();
    engine.StepFrame();
  }
  void TearDown() override { engine.GetScene().Clear(); }

  // Returns how many signals one press causes. The second frame would reveal a press that is
  // reported again, and the counter is new for each press, so the results do not add up.
  int Press() {
    SignalCounter pressed(pgSIG::UI().BackButtonPressed);
    input.Injector().PressBack();
    engine.StepFrame();
    engine.StepFrame();
    return pressed.count;
  }

  host::Engine engine;
  host::Input input{engine};
  BackButtonPressNotifier* notifier = nullptr;
};

TEST_F(BackKeyTest, TheTwoSwitchesGateTheReportDifferently) {
  EXPECT_EQ(Press(), 1) << "one press, one signal";

  Toggler::Toggle(IDToggles::T99_ADNROID_BACK_BUTTON, ToggleState::Off);
  EXPECT_EQ(Press(), 0) << "during a transition or the tutorial";
  Toggler::Toggle(IDToggles::T99_ADNROID_BACK_BUTTON, ToggleState::On);
  EXPECT_EQ(Press(), 1);

  // With the general switch off, turning the other one off and on again must not bring the reports
  // back; each switch has to be on.
  Toggler::Toggle(IDToggles::T99_ADNROID_BACK_BUTTON_GENERAL, ToggleState::Off);
  Toggler::Toggle(IDToggles::T99_ADNROID_BACK_BUTTON, ToggleState::Off);
  Toggler::Toggle(IDToggles::T99_ADNROID_BACK_BUTTON, ToggleState::On);
  EXPECT_EQ(Press(), 0) << "the general switch stops the poll itself";
  Toggler::Toggle(IDToggles::T99_ADNROID_BACK_BUTTON_GENERAL, ToggleState::On);
  EXPECT_EQ(Press(), 1) << "back with the mute state switch 99 last set";
}

}  // namespace
