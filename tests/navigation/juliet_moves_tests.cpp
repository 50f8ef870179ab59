/*
 * Checks which numbered steps each navigation move raises, what stack depth and current unit it
 * leaves, and which requests are turned down. A test registers fake units through the fixture,
 * names an initial unit, makes its moves and compares the steps recorded by the fixture's
 * listener. Units that do not complete at once hold a move open until Finish is called on them,
 * which is how the tests get a busy navigator. Juliet is static state, so whatever a test
 * registers or adds lasts until the fixture reinitializes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/log/log.h"
#include "navigation_fixture.h"

namespace {

using State = Transit::State;

const IDUI kHome = IDUI::M::S1Home;
const IDUI kOptions = IDUI::M::S5Options;
const IDUI kPopup = IDUI::Pop::Stats_V2;

// The two BackOver values need a show or an add to have ended first, because the move they measure
// is the GoBack that undoes it.
enum class Move { Show, Add, BackOverShow, BackOverAdd, Enter, Exit };

// Expected steps must match in full and in order, so a step that is added, missing or moved fails
// the case.
struct StepCase {
  const char* name;
  Move move;
  bool unitsCompleteAtOnce;
  std::vector<int> steps;
  size_t depthAfter;
  IDUI currentAfter;
};

class StepSequenceTest : public NavigatorTest, public ::testing::WithParamInterface<StepCase> {};

// Drives a move to its end; units that call back later are finished one by one.
void FinishPending(std::vector<std::unique_ptr<FakeUnit>>& units) {
  // Finishing one unit can make the navigator start on another that this round has already passed.
  // Going back from options (index 1) to home (index 0), the hide of options ends first and only
  // then does home get a pending show, so a second round is needed. The loop stops after a round
  // that found nothing pending.
  for (bool progressed = true; progressed;) {
    progressed = false;
    for (auto& unit : units) {
      if (unit->HasPending()) {
        unit->Finish();
        progressed = true;
      }
    }
  }
}

TEST_P(StepSequenceTest, RaisesTheStepsOfTheMoveInOrder) {
  const StepCase& c = GetParam();
  FakeUnit& home = MakeUnit(kHome, c.unitsCompleteAtOnce);
  MakeUnit(kOptions, c.unitsCompleteAtOnce);
  MakeUnit(kPopup, c.unitsCompleteAtOnce);
  // The initial unit becomes current without a Show call, so home.shows is still 0 when the
  // BackOverAdd cases check it.
  Juliet::SetInitialUnit(kHome);
  if (c.move == Move::BackOverShow) {
    Juliet::ShowUnit(kOptions);
    FinishPending(units);
  } else if (c.move == Move::BackOverAdd) {
    Juliet::AddUnit(kPopup);
    FinishPending(units);
  }
  // Drops the steps raised by the preparing show or add, so that only the measured move is
  // compared.
  steps.clear();

  switch (c.move) {
    case Move::Show: Juliet::ShowUnit(kOptions); break;
    case Move::Add: Juliet::AddUnit(kPopup); break;
    case Move::BackOverShow:
    case Move::BackOverAdd: Juliet::GoBack(); break;
    case Move::Enter: Juliet::EnterIndieUnit(kPopup); break;
    case Move::Exit: Juliet::ExitIndieUnit(kPopup); break;
  }
  // A held completion must keep the navigator busy after the call has returned. IsAnyBusy is asked
  // because the cases cover both main moves and overlay moves.
  if (!c.unitsCompleteAtOnce) {
    EXPECT_TRUE(Juliet::IsAnyBusy());
    FinishPending(units);
  }

  EXPECT_EQ(StepNumbers(), c.steps);
  EXPECT_EQ(Juliet::NavigationDepth(), c.depthAfter);
  EXPECT_EQ(Juliet::CurrentUnitID(), c.currentAfter);
  EXPECT_FALSE(Juliet::IsAnyBusy());
  // Home stayed on screen under the popup, so going back has to leave its bridges on without a new
  // Show.
  if (c.move == Move::BackOverAdd) {
    EXPECT_EQ(home.shows, 0) << "the screen below a popup is not shown again";
    EXPECT_TRUE(home.bridgesOn);
  }
}

// The numbers are values of Transit::State: 5 is S5_InBetween, 8 S8_NextWillBeShown, 9
// S9_NextHasBeenShown and 99 S99_TransEnded. Going back over a show raises the same list, since
// there too one unit is hidden and another is shown.
const std::vector<int> kShowSteps{90, 1, 2, 5, 8, 9, 99};
// An add hides nothing, so 1, 2 and 5 are absent and 3 (S3_CurrentBridgesDisabled) takes their
// place.
const std::vector<int> kAddSteps{90, 3, 8, 9, 99};
// The popup is hidden, but the screen below was never hidden, so 8 and 9 are not raised.
const std::vector<int> kBackOverAddSteps{90, 1, 2, 99};
// Overlay moves have steps of their own in the seventies and raise neither 90 nor 99. They also
// leave the depth at 1 and home as the current unit.
const std::vector<int> kEnterSteps{70, 75, 76, 79};
const std::vector<int> kExitSteps{70, 71, 72, 79};

// Each move is listed twice with the same expectations, because the time at which units call back
// must not change the steps or the result. The last argument turns the case name into the test
// name, so the names have to be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Moves, StepSequenceTest,
    ::testing::Values(StepCase{"ShowAtOnce", Move::Show, true, kShowSteps, 2, kOptions},
                      StepCase{"ShowLater", Move::Show, false, kShowSteps, 2, kOptions},
                      StepCase{"AddAtOnce", Move::Add, true, kAddSteps, 2, kPopup},
                      StepCase{"AddLater", Move::Add, false, kAddSteps, 2, kPopup},
                      StepCase{"BackOverShowAtOnce", Move::BackOverShow, true, kShowSteps, 1, kHome},
                      StepCase{"BackOverShowLater", Move::BackOverShow, false, kShowSteps, 1, kHome},
                      StepCase{"BackOverAddAtOnce", Move::BackOverAdd, true, kBackOverAddSteps, 1, kHome},
                      StepCase{"BackOverAddLater", Move::BackOverAdd, false, kBackOverAddSteps, 1, kHome},
                      StepCase{"EnterAtOnce", Move::Enter, true, kEnterSteps, 1, kHome},
                      StepCase{"EnterLater", Move::Enter, false, kEnterSteps, 1, kHome},
                      StepCase{"ExitAtOnce", Move::Exit, true, kExitSteps, 1, kHome},
                      StepCase{"ExitLater", Move::Exit, false, kExitSteps, 1, kHome}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigatorTest, StepsCarryCurrentAndNextAndTheCurrentChangesAfterTheLastStep) {
  MakeUnit(kHome);
  MakeUnit(kPopup);
  Juliet::SetInitialUnit(kHome);
  Juliet::AddUnit(kPopup);
  steps.clear();
  // Starts as None, so the check below also fails if step 99 never reaches the listener.
  IDUI currentDuring99 = IDUI::None;
  Juliet::TransitionEvent().Add(host::Delegate<void(Transit)>::FromCallable(
      this, &currentDuring99, [&currentDuring99](Transit t) {
        if (t.state == State::S99_TransEnded) currentDuring99 = Juliet::CurrentUnitID();
      }));

  // Both units complete at once, so the whole move has ended when this call returns.
  Juliet::GoBack();

  for (const Transit& t : steps) {
    EXPECT_EQ(t.current, kPopup);
    EXPECT_EQ(t.next, kHome);
  }
  // While step 99 is raised, CurrentUnitID still gives the unit being left. A listener that needs
  // the new unit at that moment has to read t.next.
  EXPECT_EQ(currentDuring99, kPopup);
  EXPECT_EQ(Juliet::CurrentUnitID(), kHome);
}

TEST_F(NavigatorTest, OperationsRunAtTheirStepBeforeTheListenersAndOnlyOnce) {
  MakeUnit(kHome);
  MakeUnit(kOptions);
  Juliet::SetInitialUnit(kHome);
  std::vector<std::string> order;
  Juliet::TransitionEvent().Add(host::Delegate<void(Transit)>::FromCallable(
      this, &order, [&order](Transit t) {
        if (t.state == State::S9_NextHasBeenShown) order.push_back("listener");
      }));

  // A show raises 90, 1, 2, 5, 8, 9 and 99. The operation for 9 runs just before the listener, and
  // the one for 3 finds no step in this move.
  Juliet::ShowUnit(kOptions, Transop{}
                                 .OnS9_NextHasBeenShown([&order] { order.push_back("s9 op"); })
                                 .OnS3_CurrentBridgesDisabled([&order] { order.push_back("s3 op"); }));
  // Going back raises 9 again. This adds the second "listener" but no second "s9 op", which shows
  // that the operation was used up by the first move.
  Juliet::GoBack();

  EXPECT_EQ(order, (std::vector<std::string>{"s9 op", "listener", "listener"}))
      << "an operation whose step the move does not raise never runs, and slots empty at the end";
}

TEST_F(NavigatorTest, ARefusedRequestLeavesNoTrace) {
  FakeUnit& home = MakeUnit(kHome, false);
  MakeUnit(kOptions, false);
  MakeUnit(kPopup, false);
  Juliet::SetInitialUnit(kHome);
  int refusedOps = 0;
  int runningOps = 0;
  // Home keeps its hide completion, so this show stays open before its in-between step until
  // home.Finish() below.
  Juliet::ShowUnit(kOptions, Transop{}.OnS99_TransEnded([&runningOps] { ++runningOps; }));
  // From here on, a recorded step could only come from one of the refused requests.
  steps.clear();
  host::LogCapture capture;

  // Busy, unregistered and same-unit refusals while the show waits for the home hide.
  Juliet::AddUnit(kPopup, Transop{}.OnS99_TransEnded([&refusedOps] { ++refusedOps; }));
  // The refused operations wait for 99, 9 and 8, which the running show has yet to raise. If one
  // of them were stored by mistake, it would run there and be counted.
  Juliet::ShowUnit(IDUI::M::S7Gacha, Transop{}.OnS9_NextHasBeenShown([&refusedOps] { ++refusedOps; }));
  // Home is still the current unit, as the change comes only after step 99, so this counts as
  // showing the same unit.
  Juliet::ShowUnit(kHome, Transop{}.OnS8_NextWillBeShown([&refusedOps] { ++refusedOps; }));

  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning,
                               "Juliet is currently busy. The requested operation cannot be executed. "
                               "Current unit = FakeUnit, Next Unit = FakeUnit"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning,
                               "[JULIET] Unit '7270070' from 'IDUI' has not been registered."));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning,
                               "You cannot show the same unit which is currently active"));

  // The order is fixed: the show of options starts only after home has hidden, and Finish asserts
  // that a completion is pending. units[1] is options, the second unit made.
  home.Finish();
  units[1]->Finish();
  EXPECT_EQ(Juliet::CurrentUnitID(), kOptions) << "the running transition ends on its own next unit";
  EXPECT_EQ(runningOps, 1);

  // Now options hides first and home shows second. This move raises 8, 9 and 99 once more, a
  // second chance for a leftover operation to be noticed.
  Juliet::GoBack();
  units[1]->Finish();
  home.Finish();
  EXPECT_EQ(refusedOps, 0) << "operations of refused requests never run at a later transition";
}

TEST_F(NavigatorTest, RefusalWarningsOfShowsAreForDevelopmentBuildsOnly) {
  MakeUnit(kHome);
  Juliet::SetInitialUnit(kHome);
  // SetUp switches this on for each test, so the change does not reach the next one.
  host::Application::SetDevelopmentBuild(false);
  host::LogCapture capture;

  Juliet::ShowUnit(IDUI::M::S7Gacha);
  Juliet::ShowUnit(kHome);
  EXPECT_EQ(capture.Count(host::LogLevel::Warning), 0u);

  // The stack holds home alone. GoBack reports its refusal in this build too, unlike the two shows
  // above.
  EXPECT_FALSE(Juliet::GoBack());
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning,
                               "GoBack cannot be executed because there is nothing to go back to."));
}

TEST_F(NavigatorTest, GoBackWhileBusyIsRefusedInEveryBuild) {
  MakeUnit(kHome);
  FakeUnit& options = MakeUnit(kOptions, false);
  Juliet::SetInitialUnit(kHome);
  // Home hides at once, so the navigator now waits for options to finish its show.
  Juliet::ShowUnit(kOptions);
  host::Application::SetDevelopmentBuild(false);
  host::LogCapture capture;

  EXPECT_FALSE(Juliet::CanGoBack());
  EXPECT_FALSE(Juliet::GoBack());
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "GoBack cannot be executed because Juliet is busy."));
  // No previous unit is given while the move runs; home is reported once it has ended.
  EXPECT_EQ(Juliet::GetPreviousUnit(), IDUI::None);

  options.Finish();
  EXPECT_EQ(Juliet::GetPreviousUnit(), kHome);
  EXPECT_EQ(Juliet::NavigationDepth(), 2u) << "the refused go back popped nothing";
}

TEST_F(NavigatorTest, NavigationRootsLeaveOneEntry) {
  // Built by hand because MakeUnit makes plain FakeUnit objects, and clearing the stack depends on
  // the INavackClearer base.
  units.push_back(std::make_unique<HomeLikeUnit>(kHome, true));
  Juliet::PushUnit(*units.back());
  MakeUnit(kOptions);
  MakeUnit(IDUI::M::S2GP);
  Juliet::SetInitialUnit(kHome);

  Juliet::ShowUnit(kOptions);
  Juliet::ShowUnit(IDUI::M::S2GP);
  ASSERT_EQ(Juliet::NavigationDepth(), 3u);
  // The stack of home, options and S2GP (depth 3) shrinks to home alone because home is a clearer.
  Juliet::ShowUnit(kHome);
  EXPECT_EQ(Juliet::NavigationDepth(), 1u) << "a stack clearer";
  Juliet::ShowUnit(kOptions);
  // S2GP is a plain unit that was stacked normally above. Here the show parameter makes it the
  // root, and the depth goes from 2 to 1.
  Juliet::ShowUnit(IDUI::M::S2GP, Showpar(true));
  EXPECT_EQ(Juliet::NavigationDepth(), 1u) << "an initial navigation point";
  EXPECT_FALSE(Juliet::CanGoBack());
}

TEST_F(NavigatorTest, GoBackPassesTheModesOnAndReturnsWhetherItCanGoBackAgain) {
  FakeUnit& home = MakeUnit(kHome);
  FakeUnit& options = MakeUnit(kOptions, false);
  Juliet::SetInitialUnit(kHome);
  Juliet::ShowUnit(kOptions);
  options.Finish();

  // The first mode goes to the unit being hidden and the second to the one that comes back. Home
  // gets its mode only when the hide of options has ended.
  EXPECT_FALSE(Juliet::GoBack(Animode::OneFrame, Animode::MultiFrame)) << "busy until the hide ends";
  options.Finish();
  EXPECT_EQ(options.lastHideMode, Animode::OneFrame);
  EXPECT_EQ(home.lastShowMode, Animode::MultiFrame);
}

TEST_F(NavigatorTest, OverlaysShareOneCachedUnit) {
  MakeUnit(kHome);
  FakeUnit& first = MakeUnit(IDUI::Indies::Blackground, false);
  FakeUnit& second = MakeUnit(IDUI::Indies::InvisiblePopupExit, false);
  Juliet::SetInitialUnit(kHome);

  Juliet::EnterIndieUnit(IDUI::Indies::Blackground);
  Juliet::EnterIndieUnit(IDUI::Indies::InvisiblePopupExit);
  // Each enter has raised 70 and 75 by now; 76 and 79 wait for the completion. Two overlays with
  // two steps each give the 4 counted below.
  steps.clear();
  first.Finish();
  EXPECT_FALSE(Juliet::IsIndieBusy()) << "the first callback clears the flag";
  second.Finish();

  ASSERT_EQ(steps.size(), 4u);
  // The second enter replaced the cached unit, so even the steps raised by the first overlay's
  // completion name the second overlay.
  for (const Transit& t : steps) EXPECT_EQ(t.next, IDUI::Indies::InvisiblePopupExit);
}

TEST_F(NavigatorTest, OverlayMovesRunDuringAMainTransitionAndTheirOperationsWaitForTheNextOne) {
  MakeUnit(kHome);
  FakeUnit& options = MakeUnit(kOptions, false);
  MakeUnit(IDUI::Indies::Blackground);
  Juliet::SetInitialUnit(kHome);
  int ran = 0;

  Juliet::ShowUnit(kOptions);
  // Overlay steps are 70, 75, 76 and 79, so an operation for step 5 can only run in a main
  // transition. The show under way has already raised 5, and its end empties the slots.
  Juliet::EnterIndieUnit(IDUI::Indies::Blackground, Transop{}.OnS5_InBetween([&ran] { ++ran; }));
  EXPECT_FALSE(Juliet::IsIndieBusy());
  options.Finish();
  EXPECT_EQ(ran, 0) << "the running show had passed its in-between step";

  // With no transition running, the operation stays stored until the next main one, the GoBack
  // below.
  Juliet::EnterIndieUnit(IDUI::Indies::Blackground, Transop{}.OnS5_InBetween([&ran] { ++ran; }));
  EXPECT_EQ(ran, 0);
  Juliet::GoBack();
  options.Finish();
  // A count of 1 also proves that the operation from the first enter was dropped and not kept for
  // later.
  EXPECT_EQ(ran, 1);
}

TEST_F(NavigatorTest, AShowBeforeAnyInitialUnitHidesThePlaceholder) {
  MakeUnit(kOptions);
  // The placeholder needs no Finish call: its hide ends by itself and the show completes within
  // this call.
  Juliet::ShowUnit(kOptions);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front().current, IDUI::None);
  EXPECT_EQ(Juliet::CurrentUnitID(), kOptions);
}

TEST_F(NavigatorTest, AUnitCallingBackTwiceCannotEndALaterTransition) {
  MakeUnit(kHome);
  FakeUnit& options = MakeUnit(kOptions, false);
  Juliet::SetInitialUnit(kHome);
  Juliet::ShowUnit(kOptions);
  options.Finish();

  // Keep the stale completion of the finished show and call it during the go back.
  OnCompleted stale;
  // Hands the completion of its Show to the test, which can then call it more than once. FakeUnit
  // would not allow this, since Finish gives up its completion.
  struct Grab : IUnit {
    OnCompleted* out;
    explicit Grab(OnCompleted* o) : out(o) {}
    IDUI ID() const override { return IDUI::M::S7Gacha; }
    void Show(const OnCompleted& done, Animode) override { *out = done; }
    void Hide(const OnCompleted& done, Animode) override { done(); }
    void EnableBridges() override {}
    void DisableBridges() override {}
  } grab(&stale);
  Juliet::PushUnit(grab);
  Juliet::ShowUnit(IDUI::M::S7Gacha);
  // Ends the hide of options, which starts Grab's show and so fills stale.
  options.Finish();
  // The first call is the awaited one and ends the show.
  stale();
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S7Gacha);
  host::LogCapture capture;
  // The second call finds nothing awaited: it logs a warning and leaves the navigator idle.
  stale();
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "was not awaited"));
  EXPECT_FALSE(Juliet::IsMainBusy());
  // grab is a local object and is destroyed before TearDown runs, so it has to leave the table
  // here.
  Juliet::ForgetUnit(grab);
}

}  // namespace
