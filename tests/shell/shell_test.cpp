/*
 * Checks how the shell's managers react to navigation, toggles and the back key. Most tests raise
 * signals or transition events directly and then read a recorder, a static flag or a queue length,
 * while the back key test also moves Juliet between real units. Juliet, the signals and the
 * toggles are reached through static calls and shared between tests, so the fixture resets Juliet
 * and listeners on the stack are taken off again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/wallets/soft_currency_wallet_model.h"
#include "registry/pg_sig.h"
#include "shell/pg_back_button_manager.h"
#include "shell/pg_touch_manager_monom.h"
#include "shell/pg_tracy_helper.h"
#include "shell/popup_startup_manager.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/ui/input_dispatcher.h"
#include "host/scene/scene_object.h"
#include "ui/background/ingame_alerts_director.h"
#include "navigation/i_unit.h"
#include "navigation/juliet.h"

namespace {

using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;
using State = Transit::State;

// A unit that shows and hides at once.
class InstantUnit : public IUnit {
 public:
  explicit InstantUnit(IDUI id) : id_(id) {}
  // The units live on the test's stack, and Juliet must not keep a pointer to one that is gone.
  ~InstantUnit() override { Juliet::ForgetUnit(*this); }
  IDUI ID() const override { return id_; }
  void Show(const OnCompleted& done, Animode) override { done(); }
  void Hide(const OnCompleted& done, Animode) override { done(); }
  void EnableBridges() override {}
  void DisableBridges() override {}

 private:
  IDUI id_;
};

// Raises the transition event alone, without moving Juliet, so a test can show listeners any state
// in any order.
void Step(IDUI current, IDUI next, State state) { Juliet::TransitionEvent().Raise(Transit(current, next, state)); }

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { Juliet::Reinitialize(); }

  host::Engine engine;
  host::Scene& scene = engine.GetScene();
};

// Records what the game's screens were asked to do.
struct Recorder : host::Tracked {
  void Paused() { log.push_back("paused"); }
  void Resumed() { log.push_back("resumed"); }
  // Writes the switch number with its state, so one log shows both the value and the order of the
  // changes.
  void BackKey(ToggleState state) { log.push_back(state == ToggleState::On ? "99 on" : "99 off"); }
  std::vector<std::string> log;
};

TEST_F(ShellTest, BackKeyActsOnTheCurrentScreen) {
  Recorder recorder;
  pgSIG::GP().GamePaused.AddListener<&Recorder::Paused>(&recorder);
  pgSIG::GP().GameResumed.AddListener<&Recorder::Resumed>(&recorder);
  scene.CreateObject("BackKey").AddComponent<PGBackButtonManager>();
  InstantUnit play(IDUI::M::S2GP);
  InstantUnit pause(IDUI::M::S3Pause);
  InstantUnit home(IDUI::M::S1Home);
  InstantUnit quit(IDUI::Pop::Quit);
  // The casts give the list one element type; pointers to different classes or a mix with the base
  // would not be deduced.
  for (IUnit* unit : {static_cast<IUnit*>(&play), static_cast<IUnit*>(&pause), static_cast<IUnit*>(&quit)}) {
    Juliet::PushUnit(*unit);
  }

  Juliet::SetInitialUnit(IDUI::M::S2GP, play);
  pgSIG::UI().BackButtonPressed.Fire();
  // Starting over puts the pause screen in as the initial unit instead of reaching it by a
  // transition. The quit popup is registered again for the same reason after each reset.
  Juliet::Reinitialize();
  Juliet::PushUnit(quit);
  Juliet::SetInitialUnit(IDUI::M::S3Pause, pause);
  pgSIG::UI().BackButtonPressed.Fire();
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"paused", "resumed"}));

  Juliet::Reinitialize();
  Juliet::PushUnit(quit);
  Juliet::SetInitialUnit(IDUI::M::S1Home, home);
  // Over home the key opens the popup, and the same key with the popup on top goes back, so its
  // meaning depends on the current unit.
  pgSIG::UI().BackButtonPressed.Fire();
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::Pop::Quit) << "the quit popup opens over home";
  pgSIG::UI().BackButtonPressed.Fire();
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home) << "and a second back key closes it";

  // The recorder is a local, so it must leave the signals before it goes out of scope.
  pgSIG::GP().GamePaused.RemoveListener<&Recorder::Paused>(&recorder);
  pgSIG::GP().GameResumed.RemoveListener<&Recorder::Resumed>(&recorder);
}

TEST_F(ShellTest, BackKeyOfTheScreenIsOffDuringMainScreenChangesOnly) {
  Recorder recorder;
  Toggler::SubscribeToggle<&Recorder::BackKey>(IDToggles::T99_ADNROID_BACK_BUTTON, &recorder);
  scene.CreateObject("BackKey").AddComponent<PGBackButtonManager>();
  // The start of the change logs 99 off and its end 99 on; the state between them adds nothing.
  // The last step starts an indie transition, which must not switch the key off.
  Step(IDUI::M::S1Home, IDUI::M::S2GP, State::S90_TransStarted);
  Step(IDUI::M::S1Home, IDUI::M::S2GP, State::S5_InBetween);
  Step(IDUI::M::S1Home, IDUI::M::S2GP, State::S99_TransEnded);
  Step(IDUI::M::S2GP, IDUI::Indies::ScoreShower, State::S70_IndieTransStarted);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"99 off", "99 on"}));
  Toggler::UnsubscribeToggle<&Recorder::BackKey>(IDToggles::T99_ADNROID_BACK_BUTTON, &recorder);
}

TEST_F(ShellTest, TouchSwitchFollowsHomeArrivalScreenChangesAndSwitchOne) {
  host::SceneObject& object = scene.CreateObject("Touch");
  // A bare component is enough as the dispatcher, since this test only looks at whether it is
  // enabled.
  host::Component& dispatcher = scene.CreateObject("Dispatcher", &object).AddComponent<host::Component>();
  PGTouchManagerMonom& touch = object.AddComponent<PGTouchManagerMonom>();
  touch.eventSystem = &dispatcher;
  engine.StepFrame();  // started: input off until the first arrival home
  EXPECT_FALSE(PGTouchManagerMonom::touchIsOn);
  EXPECT_FALSE(dispatcher.Enabled());

  struct Case {
    const char* name;
    std::function<void()> act;
    bool expected;
  };
  // The cases run in order and each builds on the state left by the one before. The quit popup's
  // end expects false because the daily chain has already turned input off, and the last arrival
  // expects false because switch one did.
  const std::vector<Case> cases{
      {"first arrival home", [] { pgSIG::UI().HomeFirstEnter.Fire(); }, true},
      {"change into the daily chain starts", [] { Step(IDUI::M::S1Home, IDUI::Pop::DailyChain, State::S90_TransStarted); }, false},
      {"change into the quit popup leaves it", [] { Step(IDUI::M::S1Home, IDUI::Pop::Quit, State::S99_TransEnded); }, false},
      {"change into the daily chain ends", [] { Step(IDUI::M::S1Home, IDUI::Pop::DailyChain, State::S99_TransEnded); }, true},
      {"switch one off", [] { Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::Off); }, false},
      {"later arrival home changes nothing", [] { pgSIG::UI().HomeFirstEnter.Fire(); }, false},
  };
  for (const Case& c : cases) {
    c.act();
    // The static flag and the dispatcher have to change together, so both are compared after every
    // step.
    EXPECT_EQ(PGTouchManagerMonom::touchIsOn, c.expected) << c.name;
    EXPECT_EQ(dispatcher.Enabled(), c.expected) << c.name;
  }
}

TEST_F(ShellTest, TouchSwitchFindsAReplacedDispatcherBelowIt) {
  host::SceneObject& object = scene.CreateObject("Touch");
  host::SceneObject& first = scene.CreateObject("Dispatcher", &object);
  PGTouchManagerMonom& touch = object.AddComponent<PGTouchManagerMonom>();
  touch.eventSystem = &first.AddComponent<host::InputDispatcher>();
  engine.StepFrame();
  // A frame passes after the destruction, so the pointer given to the touch manager no longer
  // leads to a usable dispatcher when the second one is added.
  scene.Destroy(first);
  engine.StepFrame();
  host::InputDispatcher& second = scene.CreateObject("Dispatcher", &object).AddComponent<host::InputDispatcher>();
  // Disabled first, so that finding it enabled after the signal proves the manager reached this
  // new one.
  second.SetEnabled(false);
  pgSIG::UI().HomeFirstEnter.Fire();
  EXPECT_TRUE(second.Enabled());
  Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::Off);
  EXPECT_FALSE(second.Enabled());
}

TEST_F(ShellTest, CoinsAtTheStartOfAGameAreTakenOnlyOnTheWayFromHomeToPlay) {
  host::LogCapture capture;
  PGTracyHelper& helper = scene.CreateObject("Tracy").AddComponent<PGTracyHelper>();
  SoftCurrencyWalletModel::me()->Deposit(40.0f);
  // Neither of these two steps may take the coins: the first has the right state but comes from
  // the lose screen, the second has the right screens but only the starting state.
  Step(IDUI::M::S4Lose, IDUI::M::S2GP, State::S5_InBetween);
  Step(IDUI::M::S1Home, IDUI::M::S2GP, State::S90_TransStarted);
  EXPECT_EQ(helper.CoinsAtGpInit, 0.0f);
  Step(IDUI::M::S1Home, IDUI::M::S2GP, State::S5_InBetween);
  // The 40 is taken in the step above, so these 5 must not show in the result. The exact 40 also
  // needs the wallet to be empty when the test starts.
  SoftCurrencyWalletModel::me()->Deposit(5.0f);
  Step(IDUI::M::S2GP, IDUI::M::S4Lose, State::S5_InBetween);
  EXPECT_EQ(helper.CoinsAtGpInit, 40.0f);
}

TEST_F(ShellTest, StartUpPopupAtTheFirstArrivalHomeLeavesOneAlertForTheNext) {
  host::LogCapture capture;
  PopupStartupManager::me()->TryShowStartupPopup();
  // The director is shared, so the test compares with the count at this point and does not assume
  // an empty queue.
  const size_t before = IngameAlertsDirector::me()->QueuedCount();
  pgSIG::UI().HomeFirstEnter.Fire();
  // The second arrival must not queue another alert, which is why the count rises by one and not
  // two.
  pgSIG::UI().HomeFirstEnter.Fire();
  EXPECT_EQ(IngameAlertsDirector::me()->QueuedCount(), before + 1);
}

TEST_F(ShellTest, StartUpPopupStillHearsTheFirstArrivalAfterRemoveListener) {
  host::LogCapture capture;
  PopupStartupManager::me()->TryShowStartupPopup();
  const size_t before = IngameAlertsDirector::me()->QueuedCount();
  // Taking the listener off here must not cancel the alert for the first arrival, so the count
  // still rises by one.
  PopupStartupManager::me()->RemoveListener();
  pgSIG::UI().HomeFirstEnter.Fire();
  EXPECT_EQ(IngameAlertsDirector::me()->QueuedCount(), before + 1);
}

}  // namespace
