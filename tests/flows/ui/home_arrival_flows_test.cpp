#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/render/sorting_layers.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_renderer.h"
#include "host/scene/scene.h"
#include "tests/flows/ui/ui_flows.h"
#include "ui/background/ingame_alerts_director.h"
#include "ui/background/screen_background_view.h"

namespace {

using ui_flows::UiFlows;

constexpr host::Color32 kCream{255, 250, 225, 255};

// What happens around the player's arrivals home: when home first takes taps, the alerts
// kept for the next arrivals, and the background behind each screen.
class HomeArrivalFlows : public UiFlows {
 protected:
  void SetUp() override { ReturningPlayer(); }

  ScreenBackgroundView& Background() {
    auto* view = Scene().FindFirstActive<ScreenBackgroundView>();
    EXPECT_NE(view, nullptr) << "the scene has its screen background";
    return *view;
  }
  int32_t BackgroundLayer() { return Background().backgroundSprite->SortingLayerId(); }
  host::Vec3 BackgroundAt() { return Background().GetTransform().LocalPosition(); }

  void OpenOptionsAndReturn() {
    ASSERT_TRUE(WaitForButton("OptionsButton"));
    ASSERT_TRUE(Press("OptionsButton"));
    ASSERT_TRUE(WaitForButton("OptionsBackButton", 3.0f));
    ASSERT_TRUE(Press("OptionsBackButton"));
  }
};

// The back key opens the quit popup and closes it again well before the character has
// arrived home; closing it switches UI touches on. Home's buttons must still ignore taps
// until the arrival: a game started then would withdraw the arrival, and the first-arrival
// signal (UI input, the start-up popups) would never come in this run.
TEST_F(HomeArrivalFlows, HomeTakesNoTapBeforeTheCharactersFirstArrival) {
  Tap();
  EXPECT_EQ(Signals().starts, 0) << "a tap on the first frames";

  PressBack();
  ASSERT_TRUE(WaitForUnit(IDUI::Pop::Quit, 1.0f));
  PressBack();
  ASSERT_TRUE(WaitForUnit(IDUI::M::S1Home, 1.0f));
  ASSERT_EQ(Signals().homeFirstEnters, 0) << "the character is still on its way home";
  Tap();
  Press("PlayButton");
  Step(5);
  EXPECT_EQ(Signals().starts, 0);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home);

  ASSERT_NO_FATAL_FAILURE(ReachHome());
  EXPECT_EQ(Signals().homeFirstEnters, 1);
  ASSERT_TRUE(Press("PlayButton"));
  EXPECT_EQ(Signals().starts, 1) << "the arrival opens home";
}

// The launch runs no alert; afterwards each arrival home runs the oldest one a frame after
// its screen change has ended, one per arrival. The start-up popup manager queues its own
// at the first arrival, ahead of the test's: at a first opening that entry brings the daily
// popup, and closing a popup over home ends a change on home too.
TEST_F(HomeArrivalFlows, EachReturnHomeShowsTheNextQueuedAlertAFrameLater) {
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  IngameAlertsDirector* alerts = IngameAlertsDirector::me();
  ASSERT_EQ(alerts, Scene().FindFirstActive<IngameAlertsDirector>()) << "the scene's own director";
  Step(5);
  ASSERT_EQ(alerts->QueuedCount(), 1u) << "the start-up popup's try waits; the launch ran nothing";
  std::vector<std::string> shown;
  alerts->EnqueueAlertForHomeEntering([&] { shown.push_back("first"); }, [&] { shown.push_back("first done"); });
  alerts->EnqueueAlertForHomeEntering([&] { shown.push_back("second"); }, nullptr);

  ASSERT_NO_FATAL_FAILURE(OpenOptionsAndReturn());
  ASSERT_TRUE(WaitForUnit(IDUI::Pop::DailyChain)) << "the start-up popup's entry came first";
  EXPECT_EQ(alerts->QueuedCount(), 2u);
  EXPECT_TRUE(shown.empty());

  ASSERT_TRUE(WaitForButton("DailyOkButton", 3.0f));
  ASSERT_TRUE(Press("DailyOkButton"));
  ASSERT_TRUE(WaitForUnit(IDUI::M::S1Home));
  EXPECT_TRUE(shown.empty()) << "not in the frame the change ended in";
  Step();
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "first done"}));

  // A game and a retry make an arrival home as well.
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NO_FATAL_FAILURE(LoseByMissing());
  EXPECT_EQ(shown.size(), 2u) << "only arrivals home run alerts";
  ASSERT_TRUE(Press("RetryButton"));
  ASSERT_TRUE(WaitForUnit(IDUI::M::S1Home));
  Step();
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "first done", "second"}));
  EXPECT_EQ(alerts->QueuedCount(), 0u);
}

// The background takes each screen's layer, place and colour at the change's in-between
// step; popups leave it as it is. Texts that must stay readable on those screens are
// drawn over it.
TEST_F(HomeArrivalFlows, TheScreenBackgroundFollowsEveryScreen) {
  EXPECT_EQ(BackgroundLayer(), host::SortingLayers::kBackground) << "at launch, home's setting";
  EXPECT_EQ(BackgroundAt(), Background().HomePosition);
  EXPECT_EQ(Background().LastColor(), kCream);
  ASSERT_NO_FATAL_FAILURE(ReachHome());

  ASSERT_TRUE(Press("OptionsButton"));
  ASSERT_TRUE(WaitForUnit(IDUI::M::S5Options));
  EXPECT_EQ(BackgroundLayer(), host::SortingLayers::kOverPlayer);
  EXPECT_EQ(BackgroundAt(), host::Vec3::Zero());
  EXPECT_EQ(Background().LastColor(), kCream);
  ASSERT_TRUE(WaitForButton("OptionsBackButton", 3.0f));
  ASSERT_TRUE(Press("OptionsBackButton"));
  ASSERT_TRUE(WaitForUnit(IDUI::M::S1Home));
  EXPECT_EQ(BackgroundLayer(), host::SortingLayers::kBackground);
  EXPECT_EQ(BackgroundAt(), Background().HomePosition);

  ASSERT_NO_FATAL_FAILURE(ReachHome());
  EXPECT_EQ(BackgroundAt(), Background().HomePosition) << "the daily popup left it alone";
  ASSERT_TRUE(WaitForButton("StatsButton"));
  ASSERT_TRUE(Press("StatsButton"));
  ASSERT_TRUE(WaitForUnit(IDUI::Pop::Stats_V2));
  EXPECT_EQ(BackgroundLayer(), host::SortingLayers::kBackground) << "a popup leaves it alone";
  EXPECT_EQ(BackgroundAt(), Background().HomePosition);
  PressBack();
  ASSERT_TRUE(WaitForUnit(IDUI::M::S1Home));

  ASSERT_NO_FATAL_FAILURE(StartGame());
  EXPECT_EQ(BackgroundLayer(), host::SortingLayers::kBackground);
  EXPECT_EQ(BackgroundAt(), Background().GameplayPosition);
  ASSERT_NO_FATAL_FAILURE(PauseByBackKey());
  EXPECT_EQ(BackgroundLayer(), host::SortingLayers::kOverPlayer) << "the pause shades the play field";
  EXPECT_EQ(BackgroundAt(), host::Vec3::Zero());
  EXPECT_EQ(Background().LastColor(), (host::Color32{0, 0, 0, 77}));
  ASSERT_NO_FATAL_FAILURE(ResumeThroughCountdown([&] { PressBack(); }));
  EXPECT_EQ(BackgroundLayer(), host::SortingLayers::kBackground);
  EXPECT_EQ(BackgroundAt(), Background().GameplayPosition);

  // From play the lose shade fades in over 0.1 s.
  ASSERT_TRUE(StepUntil([&] { return BackgroundLayer() == host::SortingLayers::kOverPlayer; }, 15.0f));
  const host::SpriteRenderer& sprite = *Background().backgroundSprite;
  EXPECT_LT(sprite.Alpha(), 0.5f);
  Step(8);
  EXPECT_NEAR(sprite.Alpha(), 0.9f, 1e-3f);
  EXPECT_EQ(Background().LastColor(), (host::Color32{255, 250, 225, 0}));
  const auto* score = Scene().FindObjectByName("ScoreText")->GetComponent<host::TextRenderer>();
  const int scoreRank = host::SortingLayers::RankOf(score->SortingLayerId());
  const int shadeRank = host::SortingLayers::RankOf(sprite.SortingLayerId());
  EXPECT_TRUE(scoreRank > shadeRank || (scoreRank == shadeRank && score->SortingOrder() > sprite.SortingOrder()))
      << "the score stays readable over the lose shade";
}

}  // namespace
