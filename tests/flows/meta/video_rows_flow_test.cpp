/*
 * Plays the lose screen's rewarded video to its different ends and checks the coins, the row's
 * earned panel and the back key. Each test sets up the shared desktop video service, loses a game,
 * forces the video row on and taps its button. The service and the overlay's flag are shared by
 * the whole process, so the fixture copies the settings first and puts them back in TearDown.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/inject/context_boot_roots.h"
#include "core/toggles/toggler.h"
#include "host/input/input.h"
#include "registry/pg_sig.h"
#include "meta/rils/rils_shower.h"
#include "meta/rils/views/rils_contents.h"
#include "platform/ads/desktop_rewarded_video_service.h"
#include "platform/ads/rewarded_video_overlay.h"
#include "tests/flows/meta/meta_flow.h"

namespace {

using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;
using platform::DesktopRewardedVideoService;
using platform::VideoOutcome;

// The lose screen's video row played through the desktop stand-in, for each way a video
// can end.
class VideoRowFlow : public ::testing::Test {
 protected:
  // The video's panel as a window shows it, with its close button.
  void SetUp() override { platform::RewardedVideoOverlayView::shown = true; }
  void TearDown() override {
    // Configure gives a reference to the live settings, so this assignment restores them for the
    // tests that follow.
    DesktopRewardedVideoService::Shared().Configure() = saved;
    platform::RewardedVideoOverlayView::shown = false;
  }

  // A lost game with the video row in the top slot in place of whatever was chosen.
  void LoseWithTheVideoRow() {
    meta_flow::LoseAGame(run);
    // The list of chosen rows belongs to the concrete shower, not to the interface the binding
    // gives, hence the cast.
    auto* shower = dynamic_cast<RilsShower*>(GlobalContextBootRoot::GetBinding<IRilsShower>());
    ASSERT_NE(shower, nullptr);
    // The chosen rows go off first, so that the video row does not share the top slot with one of
    // them. The second stepped below lets the toggles take effect before the row is checked.
    for (IdRILS shown : shower->rilsToShow) Toggler::Toggle(static_cast<int32_t>(shown), ToggleState::Off);
    Toggler::Toggle(static_cast<int32_t>(IdRILS::A1_WATCH_TOGET_MONEY), ToggleState::On);
    run.StepSeconds(1.0f);
    ASSERT_TRUE(meta_flow::RowShown(run, IdRILS::A1_WATCH_TOGET_MONEY));
  }
  bool EarnedShown() {
    // Call this only while the video row's view is active, as after LoseWithTheVideoRow: the
    // result of RowView is used directly.
    auto* contents = meta_flow::RowView(run, IdRILS::A1_WATCH_TOGET_MONEY)
                         ->GetComponentInChildren<WatchToGetMoneyUIOverFasciaView>(true);
    return contents != nullptr && contents->Fascia2 != nullptr && contents->Fascia2->Object().ActiveSelf();
  }

  // A copy, taken as the fixture is built and so before a test body changes the service.
  DesktopRewardedVideoService::Settings saved = DesktopRewardedVideoService::Shared().Configure();
  GameRun run;
};

TEST_F(VideoRowFlow, EachEndOfTheVideoPaysOnlyAWatchedOneAndOnlyOnce) {
  struct Case {
    const char* name;
    VideoOutcome outcome;
    bool closeEarly;
    bool pays;
  };
  for (const Case& c : {Case{"watched", VideoOutcome::RewardedThenClosed, false, true},
                        Case{"reward after the close", VideoOutcome::ClosedThenRewarded, false, true},
                        Case{"skipped", VideoOutcome::ClosedWithoutReward, false, false},
                        Case{"failed", VideoOutcome::ShowFailed, false, false},
                        Case{"closed early", VideoOutcome::RewardedThenClosed, true, false}}) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh opening, so the earned panel of the case before cannot be
    // mistaken for this one's.
    run.Restart();
    auto& settings = DesktopRewardedVideoService::Shared().Configure();
    settings.available = true;
    settings.videoSeconds = 2.0f;
    settings.outcome = c.outcome;
    LoseWithTheVideoRow();
    // Read after the loss, so coins picked up in that game are not counted as the video's pay.
    // Coins kept from earlier cases do not matter either.
    const float before = meta_flow::Coins();
    ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("RilsWatchVideoButton"); }, 3.0f));
    ASSERT_TRUE(run.TapButton("RilsWatchVideoButton"));
    // This case has the same outcome as the watched one; only the tap on close, before the two
    // seconds are up, makes the difference.
    if (c.closeEarly) {
      ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("RewardedVideoCloseButton"); }, 1.0f))
          << "the video's panel is up with its close button";
      ASSERT_TRUE(run.TapButton("RewardedVideoCloseButton"));
    }
    // Six seconds cover the two-second video and a reward that arrives after the close.
    run.StepSeconds(6.0f);
    EXPECT_FALSE(DesktopRewardedVideoService::Shared().SecondsLeft().has_value()) << "the video is over";
    if (c.pays) {
      // A lower bound: from 100 coins, a balance of 160 or more passes.
      EXPECT_GE(meta_flow::Coins(), before + 60.0f);
      EXPECT_FLOAT_EQ(meta_flow::StoredCoins(), meta_flow::Coins());
      EXPECT_TRUE(EarnedShown());
    } else {
      EXPECT_FLOAT_EQ(meta_flow::Coins(), before);
      EXPECT_FALSE(EarnedShown());
    }
    // A late second result would move the balance during the next three seconds, whether or not
    // the first one paid.
    const float after = meta_flow::Coins();
    run.StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(meta_flow::Coins(), after) << "one result per video";
  }
}

// The back key while a video plays belongs to the video: nothing beneath hears it, and
// once the video is over the key works again.
TEST_F(VideoRowFlow, TheBackKeyDoesNotReachTheGameWhileAVideoPlays) {
  // Listens for as long as it lives. The destructor removes the listener even when an ASSERT
  // leaves the test early, so the signal keeps no pointer to a dead local.
  struct BackCount {
    BackCount() { pgSIG::UI().BackButtonPressed.AddListener<&BackCount::Heard>(this); }
    ~BackCount() { pgSIG::UI().BackButtonPressed.RemoveListener<&BackCount::Heard>(this); }
    void Heard() { ++heard; }
    int heard = 0;
  };
  auto& settings = DesktopRewardedVideoService::Shared().Configure();
  settings.available = true;
  settings.videoSeconds = 3.0f;
  settings.outcome = VideoOutcome::RewardedThenClosed;
  LoseWithTheVideoRow();
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("RilsWatchVideoButton"); }, 3.0f));
  ASSERT_TRUE(run.TapButton("RilsWatchVideoButton"));
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("RewardedVideoCloseButton"); }, 1.0f));
  // Created once the video is up, so it counts just the two presses made below.
  BackCount backs;
  run.Runtime().GetInput().Injector().PressBack();
  run.StepSeconds(0.5f);
  EXPECT_EQ(backs.heard, 0) << "the video takes the key";
  // An empty SecondsLeft means that no video is playing. The extra second lets the overlay give
  // the keys back before the next press.
  ASSERT_TRUE(run.StepUntil([] { return !DesktopRewardedVideoService::Shared().SecondsLeft().has_value(); }, 5.0f));
  run.StepSeconds(1.0f);
  run.Runtime().GetInput().Injector().PressBack();
  run.StepSeconds(0.5f);
  // The count runs over both presses, so 1 also shows that the first was not held back and
  // delivered late.
  EXPECT_EQ(backs.heard, 1) << "the key is the game's again";
}

}  // namespace
