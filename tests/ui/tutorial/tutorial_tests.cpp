/*
 * Runs the whole tutorial without its real neighbours, from a fresh store to the committed end.
 * The fixture replaces the stage hooks with lambdas, answers the curtain and countdown signals
 * itself and records switches, counts and triggers. A Started event begins a run one frame later,
 * each PlayLesson then carries it through one lesson, and calling the stored countdown completion
 * ends it. The easing curve is tested separately, with plain numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "foundation/store/jdata.h"
#include "foundation/waller/waller.h"
#include "host/engine/engine.h"
#include "host/schedule/scheduler.h"
#include "host/store/prefs.h"
#include "tests/ui/signal_listeners.h"
#include "ui/tutorial/pasr_easing.h"
#include "ui/tutorial/tutorial_manager_monom.h"
#include "navigation/models/tutorial_model.h"

namespace {

using Morvane::Library::Waller;
using Morvane::Library::ToggleSystem::ToggleState;
using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Persistency::JData;

// A point on the curve and the height expected there.
struct PasrCase {
  float value;
  float expected;
};

// The lengths are 0 for the pause, 0.4 for the rise, 0.8 for the hold and 0.9 for the fall, 2.1 in
// total. At 1.65 the fall is 0.45 of 0.9 done, which gives 0.5; 2.3 wraps round to 0.2, halfway up
// the rise, and gives 0.5 again.
TEST(PasrEasing, FollowsItsFourPhasesAndRepeats) {
  const std::vector<PasrCase> cases{{0.0f, 0.0f},  {0.2f, 0.5f}, {0.4f, 1.0f}, {1.0f, 1.0f},
                                    {1.65f, 0.5f}, {2.1f, 0.0f}, {2.3f, 0.5f}};
  for (const PasrCase& c : cases) {
    EXPECT_NEAR(PasrEasing::GetValue(c.value, 0, 0.4f, 0.8f, 0.9f), c.expected, 1e-5f) << c.value;
  }
  EXPECT_EQ(PasrEasing::GetValue(0.3f, 0.1f, 0, 0, 0), 0.0f) << "a curve made only of a pause";
  // With a total length of zero there is no period to wrap by, and the expected answer is plain 0.
  EXPECT_EQ(PasrEasing::GetValue(3, 0, 0, 0, 0), 0.0f) << "a curve without length";
}

// A fresh install with the tutorial's neighbours played by the test: the curtain marks
// its walls, the countdown keeps its completion, and every switch is recorded.
class TutorialRunTest : public ::testing::Test, protected SignalListeners {
 protected:
  void SetUp() override {
    // The empty in-memory store has to be in place before the model loads, or the model would not
    // see a fresh install.
    JData::UsePrefs(prefs);
    Waller::Settings().DeclareAnimations({264060, 264061}).Apply();
    TutorialModel::me()->Load();
    for (int32_t id : {IDToggles::T01_TOUCH, IDToggles::T04_MAINCHAR_INPUT, IDToggles::T98_PAUSE_CHECKER,
                       IDToggles::T99_ADNROID_BACK_BUTTON}) {
      Toggler::SubscribeToggle(id, ToggleRecorder(id));
    }
    Listen(pgSIG::UI().ToggleOnTutorialUI, [this](TutorialState state) {
      shownStates.push_back(state);
      // Marking the animation as started without ending it holds the lesson at this point until
      // PlayLesson reports the end.
      Waller::AnimationStarted(264060);
    });
    Listen(pgSIG::UI().ToggleOffTutorialUI, [] { Waller::AnimationStarted(264061); });
    Listen(pgSIG::UI().SetTutorialCount,
           [this](int32_t current, int32_t total) { counts.push_back(std::to_string(current) + "/" + std::to_string(total)); });
    Listen(pgSIG::UI().DoCountDownAnim, [this](std::function<void()> done, CountDownColor color) {
      countdownDone = std::move(done);
      countdownColor = color;
    });
    Listen(pgSIG::Char().ResumeCharMovement, [this] { ++resumes; });

    manager = &engine.GetScene().CreateObject("Tutorial").AddComponent<TutorialManagerMonom>();
    // A zone centred on 20 with a height of 2 reaches up to 21. The expected trigger heights
    // follow from that: 21 - 0.16 * 2 = 20.68 and 21 - 0.6 * 2 = 19.8. The hooks are set before
    // the first frame is stepped.
    manager->Stage.CurrentZone = [] { return TutorialStage::ZoneSpan{20, 2}; };
    manager->Stage.CreateTrigger = [this](host::SceneObject&, host::Vec3 at) { triggers.push_back(at.y); };
    manager->Stage.PauseGameSpeed = [this] { speedPaused = true; };
    manager->Stage.ResumeGameSpeed = [this] { speedPaused = false; };
    engine.StepFrame();
  }

  void TearDown() override {
    for (int32_t id : {IDToggles::T01_TOUCH, IDToggles::T04_MAINCHAR_INPUT, IDToggles::T98_PAUSE_CHECKER,
                       IDToggles::T99_ADNROID_BACK_BUTTON}) {
      // The recorder built here is a new object, and it matches the subscribed one through its
      // owner and tag.
      Toggler::UnsubscribeToggle(id, ToggleRecorder(id));
    }
    // The handlers capture this fixture, so they have to be gone before it is destroyed.
    RemoveListeners();
    engine.GetScene().Clear();
  }

  // Each id gets its own tag address, which tells the four recorders of one fixture apart and lets
  // the same recorder be rebuilt for removal. The id indexes the array, so it must lie between 0
  // and 99.
  Toggler::ToggleMethod ToggleRecorder(int32_t id) {
    static constexpr char kTags[100]{};
    return Toggler::ToggleMethod::FromCallable(this, &kTags[id], [this, id](ToggleState state) {
      switches[id] = state == ToggleState::On;
    });
  }

  // Both switches must be on. Reading through operator[] inserts a false entry for an id that was
  // not switched yet, so a test that looks for missing entries must not call this first.
  bool InputsOn() { return switches[IDToggles::T01_TOUCH] && switches[IDToggles::T04_MAINCHAR_INPUT]; }

  // Plays one lesson in its fixed order: trigger, curtain in, tap, parking, curtain out. Inputs
  // are on just between the end of the curtain's entry and the parking of the character. It needs
  // a run that has already started.
  void PlayLesson() {
    pgSIG::UI().TriggerNextTutorialStep.Fire();
    EXPECT_FALSE(InputsOn()) << "no tap before the curtain is in";
    Waller::AnimationEnded(264060);
    EXPECT_TRUE(InputsOn());
    pgSIG::Char().CharParked.Fire(ParkingInfoTO{});
    EXPECT_FALSE(InputsOn());
    engine.StepFrame();
    Waller::AnimationEnded(264061);
  }

  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
  // Declared after the engine it refers to, so it is destroyed before it.
  host::Scheduler scheduler{engine};
  TutorialManagerMonom* manager = nullptr;
  std::map<int32_t, bool> switches;
  std::vector<TutorialState> shownStates;
  std::vector<std::string> counts;
  std::vector<float> triggers;
  std::function<void()> countdownDone;
  CountDownColor countdownColor = CountDownColor::White;
  int resumes = 0;
  bool speedPaused = false;
};

TEST_F(TutorialRunTest, AFreshInstallRunsTheThreeLessonsAndCommitsTheEnd) {
  ASSERT_TRUE(TutorialModel::me()->IsActive());
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  EXPECT_FALSE(TutorialManagerMonom::IsTutorialCurrentAlive()) << "the run starts a frame later";
  engine.StepFrame();
  ASSERT_TRUE(TutorialManagerMonom::IsTutorialCurrentAlive());
  EXPECT_FALSE(switches[IDToggles::T99_ADNROID_BACK_BUTTON]);
  EXPECT_FALSE(switches[IDToggles::T98_PAUSE_CHECKER]);
  // The speed pause is checked one frame after the run has come alive.
  engine.StepFrame();
  EXPECT_TRUE(speedPaused);

  PlayLesson();
  PlayLesson();
  PlayLesson();

  EXPECT_EQ(shownStates, (std::vector<TutorialState>{TutorialState::Perfect, TutorialState::Cut, TutorialState::Grow}));
  EXPECT_EQ(counts, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
  ASSERT_EQ(triggers.size(), 3u);
  EXPECT_FLOAT_EQ(triggers[0], 20.68f) << "16 % of the zone below its top edge";
  EXPECT_FLOAT_EQ(triggers[1], 19.8f) << "60 % for the cut lesson";
  EXPECT_FLOAT_EQ(triggers[2], 20.68f);
  ASSERT_TRUE(countdownDone);
  EXPECT_EQ(countdownColor, CountDownColor::Blue);
  EXPECT_TRUE(TutorialModel::me()->IsActive()) << "the flag stays set until the countdown ends";

  // The third lesson ends in the countdown, so the run is finished by this call and not by the
  // last PlayLesson.
  countdownDone();
  EXPECT_FALSE(TutorialManagerMonom::IsTutorialCurrentAlive());
  EXPECT_EQ(resumes, 3);
  EXPECT_FALSE(speedPaused);
  EXPECT_TRUE(InputsOn());
  EXPECT_TRUE(switches[IDToggles::T99_ADNROID_BACK_BUTTON]);
  EXPECT_TRUE(switches[IDToggles::T98_PAUSE_CHECKER]);
  // The default of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(prefs.GetInt("787002", -1), 0);
  EXPECT_EQ(prefs.GetInt("787001", -1), 1);
  EXPECT_FALSE(prefs.HasUnsavedChanges()) << "both keys committed";

  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  engine.StepFrame();
  EXPECT_FALSE(TutorialManagerMonom::IsTutorialCurrentAlive()) << "the next game has no tutorial";
  EXPECT_EQ(triggers.size(), 3u);
}

TEST_F(TutorialRunTest, CloudRequestsAreIgnoredDuringARunAndAppliedOutsideIt) {
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  engine.StepFrame();
  // The request would clear the active flag, but a run is in progress, so the flag must survive
  // it.
  pgSIG::UI().TryChageTutorialState.Fire(false);
  EXPECT_TRUE(TutorialModel::me()->IsActive());

  for (int i = 0; i < 3; ++i) PlayLesson();
  countdownDone();
  // The finished run has cleared the flag and committed its keys, so the unsaved change checked
  // below comes from this activation.
  pgSIG::UI().TryChageTutorialState.Fire(true);
  EXPECT_TRUE(TutorialModel::me()->IsActive());
  EXPECT_TRUE(prefs.HasUnsavedChanges()) << "activation is stored without commit";
}

TEST_F(TutorialRunTest, AnEmptyLessonListStartsNoRun) {
  manager->States.clear();
  host::LogCapture capture;
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  engine.StepFrame();
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "No tutorial states"));
  EXPECT_FALSE(TutorialManagerMonom::IsTutorialCurrentAlive());
  // Uses count because operator[] would create the very entry whose absence is being checked.
  EXPECT_EQ(switches.count(IDToggles::T01_TOUCH), 0u) << "inputs were never switched off";
}

}  // namespace
