#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "foundation/store/pg_keys.h"
#include "gameplay/score/score_model.h"
#include "registry/types/parking_info_to.h"
#include "registry/types/count_down_color.h"
#include "host/log/log.h"
#include "host/render/sprite_renderer.h"
#include "tests/flows/ui/ui_flows.h"
#include "ui/tutorial/tutorial_circles.h"
#include "ui/tutorial/tutorial_manager_monom.h"

namespace {

using ui_flows::UiFlows;
using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;

// What a tutorial run shows the player: the lesson counter, whether a tap may park now,
// the parks made and the colours of the countdowns played.
struct TutorialWatch {
  TutorialWatch() {
    pgSIG::UI().SetTutorialCount.AddListener<&TutorialWatch::OnCount>(this);
    pgSIG::UI().DoCountDownAnim.AddListener<&TutorialWatch::OnCountDown>(this);
    pgSIG::Char().CharParked.AddListener<&TutorialWatch::OnParked>(this);
    Toggler::SubscribeToggle<&TutorialWatch::OnTapToPark>(IDToggles::T04_MAINCHAR_INPUT, this);
  }
  ~TutorialWatch() {
    pgSIG::UI().SetTutorialCount.RemoveListener<&TutorialWatch::OnCount>(this);
    pgSIG::UI().DoCountDownAnim.RemoveListener<&TutorialWatch::OnCountDown>(this);
    pgSIG::Char().CharParked.RemoveListener<&TutorialWatch::OnParked>(this);
    Toggler::UnsubscribeToggle<&TutorialWatch::OnTapToPark>(IDToggles::T04_MAINCHAR_INPUT, this);
  }
  void OnCount(int32_t current, int32_t total) { counts.push_back(std::to_string(current) + "/" + std::to_string(total)); }
  void OnCountDown(std::function<void()>, CountDownColor color) { countdowns.push_back(color); }
  void OnParked(ParkingInfoTO info) { parks.push_back(info.ParkingMode); }
  void OnTapToPark(ToggleState state) { tapToPark = state == ToggleState::On; }
  std::vector<std::string> counts;
  std::vector<CountDownColor> countdowns;
  std::vector<ParkingMode> parks;
  bool tapToPark = true;
};

// The first start teaches the three lessons in the first game, with the back key off until
// the blue countdown has handed the game back; the cleared flag is on disk at once and the
// next start plays without lessons.
TEST_F(UiFlows, AFirstStartRunsTheTutorialOnce) {
  ASSERT_TRUE(TutorialModel::me()->IsActive());
  ASSERT_FALSE(TutorialModel::me()->HasBeenPlayedAtLeastOnce());
  {
    TutorialWatch watch;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(StepUntil([] { return TutorialManagerMonom::IsTutorialCurrentAlive(); }, 1.0f));
    PressBack();
    EXPECT_EQ(Signals().backs, 0) << "no back key during the tutorial";

    const std::vector<std::string> lessons{"1/3", "2/3", "3/3"};
    for (size_t lesson = 0; lesson < lessons.size(); ++lesson) {
      ASSERT_TRUE(StepUntil([&] { return watch.tapToPark && watch.counts.size() == lesson + 1; }, 10.0f))
          << "lesson " << lesson + 1 << " opens tap-to-park once its curtain is in";
      EXPECT_EQ(watch.counts.back(), lessons[lesson]);
      EXPECT_TRUE(Walker()->IsPaused()) << "the character waits on the lesson's spot";
      Tap();
      ASSERT_EQ(watch.parks.size(), lesson + 1);
      EXPECT_FALSE(watch.tapToPark) << "one tap per lesson";
    }
    EXPECT_EQ(watch.parks, (std::vector<ParkingMode>{ParkingMode::Perfect, ParkingMode::Good, ParkingMode::Perfect}));

    ASSERT_TRUE(StepUntil([] { return !TutorialManagerMonom::IsTutorialCurrentAlive(); }, 10.0f));
    EXPECT_EQ(watch.countdowns, std::vector<CountDownColor>{CountDownColor::Blue});
    EXPECT_FALSE(TutorialModel::me()->IsActive());
    EXPECT_TRUE(TutorialModel::me()->HasBeenPlayedAtLeastOnce());
    EXPECT_EQ(StoredInt(PGKeys::xTutorial::IsActive), 0) << "committed when the run ends";
    EXPECT_EQ(StoredInt(PGKeys::xTutorial::PlayedOnce), 1);
    ASSERT_TRUE(StepUntil([&] { return Walking(); }, 2.0f));
    EXPECT_TRUE(app::ReadGameSummary().lastGameEnd.empty()) << "the taught game goes on";
    ASSERT_NO_FATAL_FAILURE(PauseByBackKey()) << "the back key is back";
  }

  Restart();
  EXPECT_FALSE(TutorialModel::me()->IsActive());
  EXPECT_TRUE(TutorialModel::me()->HasBeenPlayedAtLeastOnce());
  TutorialWatch watch;
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NO_FATAL_FAILURE(LoseByMissing()) << "nothing stops the character this time";
  EXPECT_TRUE(watch.counts.empty());
  EXPECT_TRUE(watch.parks.empty());
}

// The options screen's replay button sets the flag, goes home and starts a game on its own;
// that game teaches again, with the circles pulsing only while a lesson's curtain is in.
TEST_F(UiFlows, TheReplayButtonRunsTheTutorialAgainWithItsCircles) {
  ReturningPlayer();
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  ASSERT_TRUE(Press("OptionsButton"));
  ASSERT_TRUE(WaitForButton("TutorialReplayButton", 5.0f));
  TutorialWatch watch;
  ASSERT_TRUE(Press("TutorialReplayButton"));
  EXPECT_TRUE(TutorialModel::me()->IsActive());
  ASSERT_TRUE(WaitForUnit(IDUI::M::S2GP)) << "home, then a game without a tap";
  EXPECT_EQ(Signals().starts, 1);
  ASSERT_TRUE(StepUntil([] { return TutorialManagerMonom::IsTutorialCurrentAlive(); }, 3.0f));

  const auto* circles = Scene().FindFirstActive<TutorialCircleSpawner>();
  ASSERT_NE(circles, nullptr);
  // Idle circles stay in their pool under the fingerprint, faded out.
  const auto pulsing = [&] {
    const host::SceneObject& finger = circles->Object();
    for (size_t i = 0; i < finger.ChildCount(); ++i) {
      const auto* sprite = finger.Child(i).GetComponent<host::SpriteRenderer>();
      if (sprite != nullptr && finger.Child(i).GetComponent<TutorialCircleView>() != nullptr &&
          sprite->GetColor().a > 0.01f) {
        return true;
      }
    }
    return false;
  };
  EXPECT_FALSE(circles->IsSpawning()) << "no circles before the first curtain";
  ASSERT_TRUE(StepUntil([&] { return watch.tapToPark && watch.counts.size() == 1; }, 10.0f));
  EXPECT_TRUE(circles->IsSpawning()) << "the curtain is in";
  ASSERT_TRUE(StepUntil(pulsing, 1.0f));
  Tap();
  ASSERT_EQ(watch.parks.size(), 1u);
  ASSERT_TRUE(StepUntil([&] { return !circles->IsSpawning(); }, 1.0f)) << "the curtain leaves";
  ASSERT_TRUE(StepUntil([&] { return watch.tapToPark && watch.counts.size() == 2; }, 10.0f));
  EXPECT_TRUE(circles->IsSpawning()) << "again at the next lesson";
}

// A tutorial cut short with its scene is over: the scene built next has none running
// until its own first game starts one.
TEST_F(UiFlows, ATutorialCutShortWithItsSceneIsNotAliveInTheNext) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_TRUE(StepUntil([] { return TutorialManagerMonom::IsTutorialCurrentAlive(); }, 3.0f));
  Restart();
  EXPECT_FALSE(TutorialManagerMonom::IsTutorialCurrentAlive());
}

// The common buttons sound their tap; the plain sound switches do not.
TEST_F(UiFlows, CommonButtonsPlayTheTapSound) {
  constexpr const char* kTapSound = "button_tap$200";
  ReturningPlayer();
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  const int before = PlaysOf(kTapSound);
  ASSERT_GE(before, 0);
  ASSERT_TRUE(Press("OptionsButton"));
  EXPECT_EQ(PlaysOf(kTapSound), before + 1);
  ASSERT_TRUE(WaitForButton("OptionsBackButton", 5.0f));
  ASSERT_TRUE(Press("SoundToggle"));
  ASSERT_TRUE(Press("SoundToggle"));
  EXPECT_EQ(PlaysOf(kTapSound), before + 1);
  ASSERT_TRUE(Press("OptionsBackButton"));
  EXPECT_EQ(PlaysOf(kTapSound), before + 2);
}

TEST_F(UiFlows, HomePlayPauseResumeLoseRetryLoseHome) {
  ReturningPlayer();
  ASSERT_NO_FATAL_FAILURE(StartGame());
  EXPECT_EQ(Signals().starts, 1) << "one tap, one game";
  EXPECT_FALSE(ButtonLive("PlayInvisibleButton")) << "home's buttons are off during a game";
  Step(20);

  ASSERT_NO_FATAL_FAILURE(PauseByBackKey());
  EXPECT_EQ(Signals().pauses, 1);
  ASSERT_TRUE(WaitForButton("ResumeButton", 3.0f));
  ASSERT_NO_FATAL_FAILURE(ResumeThroughCountdown([&] { ASSERT_TRUE(Press("ResumeButton")); }));
  EXPECT_EQ(Signals().resumes, 1);
  EXPECT_FALSE(ButtonLive("ResumeButton")) << "the pause panel is gone";
  EXPECT_TRUE(app::ReadGameSummary().lastGameEnd.empty()) << "the paused game goes on";

  ASSERT_NO_FATAL_FAILURE(LoseByMissing());
  EXPECT_EQ(Juliet::NavigationDepth(), 1u) << "the lose screen is a navigation root";
  ASSERT_TRUE(Press("RetryButton"));
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  EXPECT_EQ(ScoreModel::me()->GetCurrentScore(), 0);
  EXPECT_FALSE(Juliet::CanGoBack()) << "home is the only entry after a retry";
  EXPECT_FALSE(ButtonLive("RetryButton")) << "the lower panel left with the lose screen";

  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NO_FATAL_FAILURE(LoseByMissing());
  ASSERT_TRUE(Press("RetryButton"));
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  EXPECT_EQ(Signals().starts, 2);
  EXPECT_EQ(Signals().pauses, 1);
  EXPECT_EQ(app::ReadGameSummary().gamesPlayed, 2);
  EXPECT_EQ(Juliet::NavigationDepth(), 1u);
}

// The back key on each screen the scene has: play pauses, pause resumes, the lose screen
// has nothing to go back to; during any screen change the key is not reported at all.
TEST_F(UiFlows, TheBackKeyOnEveryScreen) {
  ReturningPlayer();
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  ASSERT_TRUE(Press("PlayInvisibleButton"));
  ASSERT_TRUE(Juliet::IsMainBusy()) << "home's out-animation is still running";
  PressBack();
  EXPECT_EQ(Signals().backs, 0) << "no back key while home gives way to play";
  ASSERT_TRUE(WaitForUnit(IDUI::M::S2GP));
  ASSERT_TRUE(StepUntil([&] { return Walking(); }, 3.0f));

  ASSERT_NO_FATAL_FAILURE(PauseByBackKey());
  EXPECT_EQ(Signals().backs, 1);
  EXPECT_EQ(Signals().pauses, 1);

  ASSERT_NO_FATAL_FAILURE(ResumeThroughCountdown([&] {
    PressBack();
    PressBack();  // a second press lands in the countdown, while the way back to play runs
  }));
  EXPECT_EQ(Signals().backs, 2) << "the press during the countdown is swallowed";
  EXPECT_EQ(Signals().resumes, 1);
  EXPECT_EQ(Signals().pauses, 1);

  ASSERT_NO_FATAL_FAILURE(LoseByMissing());
  host::LogCapture capture;
  PressBack();
  Step(5);
  EXPECT_EQ(Signals().backs, 3);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning,
                               "GoBack cannot be executed because there is nothing to go back to."));
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S4Lose);
  EXPECT_TRUE(ButtonLive("RetryButton")) << "the lose screen stays usable";
}

// A request made while a screen change runs is refused with the busy warning, the running
// change ends where it was going, and the operations handed over with the refused request
// never run, neither in that change nor in the next ones.
TEST_F(UiFlows, ARefusedRequestDuringATransitionLeavesNoTrace) {
  ReturningPlayer();
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  ASSERT_TRUE(Press("PlayInvisibleButton"));
  ASSERT_TRUE(Juliet::IsMainBusy());
  ASSERT_EQ(Juliet::RunningNextUnitID(), IDUI::M::S2GP);

  int strayOperations = 0;
  auto stray = [&] { ++strayOperations; };
  const size_t depth = Juliet::NavigationDepth();
  // The busy refusal is worded only in developer builds; the refusal itself holds in all.
  const bool wasDevelopment = host::Application::IsDevelopmentBuild();
  host::Application::SetDevelopmentBuild(true);
  host::LogCapture capture;
  Juliet::ShowUnit(IDUI::M::S4Lose, Transop{}.OnS9_NextHasBeenShown(stray).OnS99_TransEnded(stray));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Juliet is currently busy"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Next Unit = GPScreenUnit"));
  Juliet::AddUnit(IDUI::M::S3Pause, Transop{}.OnS3_CurrentBridgesDisabled(stray).OnS8_NextWillBeShown(stray));
  EXPECT_FALSE(Juliet::GoBack(Transop{}.OnS1_CurrentWillBeHided(stray).OnS2_CurrentHasBeenHided(stray)));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "GoBack cannot be executed because Juliet is busy."));
  host::Application::SetDevelopmentBuild(wasDevelopment);
  EXPECT_EQ(Juliet::RunningNextUnitID(), IDUI::M::S2GP) << "the running change keeps its target";
  EXPECT_EQ(Juliet::NavigationDepth(), depth);

  ASSERT_TRUE(WaitForUnit(IDUI::M::S2GP));
  ASSERT_TRUE(StepUntil([&] { return Walking(); }, 3.0f));
  EXPECT_EQ(Juliet::NavigationDepth(), 1u);

  // The next changes raise every step the stray operations were handed for.
  ASSERT_NO_FATAL_FAILURE(PauseByBackKey());
  ASSERT_NO_FATAL_FAILURE(ResumeThroughCountdown([&] { PressBack(); }));
  ASSERT_NO_FATAL_FAILURE(LoseByMissing());
  EXPECT_EQ(strayOperations, 0);
  EXPECT_EQ(Signals().starts, 1);
}

}  // namespace
