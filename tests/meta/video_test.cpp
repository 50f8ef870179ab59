/*
 * Checks that a rewarded video ends in one clear answer, watched or not watched, whatever order
 * the ad service reports its events in. Most tests play the service's part through the scripted
 * one behind RideoProvider and record each answer with its time. The last test turns to the
 * desktop service and checks the events it produces itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/schedule/scheduler.h"
#include "meta/video/mediation_ads_provider.h"
#include "platform/ads/desktop_rewarded_video_service.h"
#include "tests/meta/scripted_ads.h"

namespace {

using Morvane::Library::ToggleSystem::ToggleState;
using Morvane::Library::ToggleSystem::Toggler;

class VideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scripted service is shared by the tests of this program, so a value left by another test
    // is overwritten here.
    ads.available = true;
    RideoProvider::Instance().VideoWatched().Add(host::Delegate<void()>::Bind<&VideoTest::Watched>(this));
    RideoProvider::Instance().VideoNotWatched().Add(host::Delegate<void()>::Bind<&VideoTest::NotWatched>(this));
  }
  void TearDown() override {
    RideoProvider::Instance().VideoWatched().Remove(host::Delegate<void()>::Bind<&VideoTest::Watched>(this));
    RideoProvider::Instance().VideoNotWatched().Remove(host::Delegate<void()>::Bind<&VideoTest::NotWatched>(this));
  }
  void Watched() { results.push_back("watched@" + Now()); }
  void NotWatched() { results.push_back("not@" + Now()); }
  // Adding 0.5 before the cut rounds to the nearest tenth, so a summed time of 0.1999 s reads as 2
  // and not 1.
  std::string Now() { return std::to_string(static_cast<int>(engine.Time().Time() * 10 + 0.5)); }
  void Wait(float seconds) { engine.StepSeconds(seconds); }

  host::Engine engine{{.frameSeconds = 0.05f}};
  host::Scheduler scheduler{engine};
  platform::ScriptedRewardedVideoService& ads = ScriptedAds();
  std::vector<std::string> results;  // result@tenths of a second
};

// Each letter of a script is one service event or a 0.1 s wait, and spaces are skipped. A result
// is given once both reward and close have come, or one second after the first of them if the
// other stays away. A failed show answers at once. The trailing waits run past that second, so a
// surplus result would be caught.
TEST_F(VideoTest, EachVideoGivesExactlyOneResultWhateverTheOrderOfItsEvents) {
  struct Case {
    const char* script;
    std::vector<std::string> results;
  };
  for (const Case& c : {
           Case{"o r ww c wwwwwwwwwwwww", {"watched@2"}},        // reward, close 0.2 s later: at the close
           Case{"o c ww r wwwwwwwwwww", {"watched@2"}},          // close, then reward: at the reward
           Case{"o r wwwwwwwwwwwwwwwwwwwwwwwwwwwwww c w", {"watched@10"}},  // close 3 s later: 1 s after the reward
           Case{"o c wwwwwwwwwwwwwww", {"not@10"}},               // closed without a reward
           Case{"o f wwwwwwwwwwwww", {"not@0"}},                  // failed to show
           Case{"o r o c wwwwwwwwwwwwwww", {"not@10"}},           // a late result of the first video is dropped
           Case{"u r c wwwwwwwwwww", {}},                         // nobody asked for it: no result
           Case{"o u f wwwwwwwwwww", {"not@0"}},                   // one result per shown video
       }) {
    results.clear();
    // Engine time runs on from case to case, so results are compared as tenths since the start of
    // their own script.
    const float start = engine.Time().Time();
    for (const char* step = c.script; *step != '\0'; ++step) {
      switch (*step) {
        case 'o':
          RideoProvider::Instance().ShowRewardedVideo();
          ads.Opened();
          break;
        case 'u': ads.Opened(); break;  // a video the front did not show
        case 'r': ads.Rewarded(); break;
        case 'c': ads.Closed(); break;
        case 'f': ads.ShowFailed(520, "no fill"); break;
        case 'w': Wait(0.1f); break;
        default: break;
      }
    }
    std::vector<std::string> relative;
    for (const std::string& result : results) {
      const size_t at = result.find('@');
      const int tenths = std::stoi(result.substr(at + 1)) - static_cast<int>(start * 10 + 0.5);
      relative.push_back(result.substr(0, at + 1) + std::to_string(tenths));
    }
    EXPECT_EQ(relative, c.results) << c.script;
  }
}

TEST_F(VideoTest, AFailedShowIsLoggedWithItsCodeAndDescription) {
  host::LogCapture capture;
  // The video is opened without going through ShowRewardedVideo(), so the log line does not depend
  // on the front having asked for it.
  ads.Opened();
  ads.ShowFailed(509, "No ads to show");
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning,
                               "Rideo failed to show. Error code: 509, error description: No ads to show"));
}

TEST_F(VideoTest, WithoutAVideoNothingIsShownAndTouchComesBackAfterHalfASecond) {
  std::vector<ToggleState> touch;
  const auto listener = host::Delegate<void(ToggleState)>::FromCallable(this, &touch, [&](ToggleState s) { touch.push_back(s); });
  Toggler::SubscribeToggle(IDToggles::T01_TOUCH, listener);
  ads.available = false;
  // The count of shows keeps growing on the shared service, so it is compared with its value at
  // this point.
  const int shows = ads.shows;
  EXPECT_FALSE(RideoProvider::Instance().IsVideoAvailable());
  RideoProvider::Instance().ShowRewardedVideo();
  EXPECT_EQ(ads.shows, shows);
  EXPECT_EQ(touch, std::vector<ToggleState>{ToggleState::Off});
  // The two waits straddle the half second: touch is still off at 0.45 s and back on by 0.55 s.
  Wait(0.45f);
  EXPECT_EQ(touch.size(), 1u);
  Wait(0.1f);
  EXPECT_EQ(touch, (std::vector<ToggleState>{ToggleState::Off, ToggleState::On}));
  ads.available = true;
  RideoProvider::Instance().ShowRewardedVideo();
  EXPECT_EQ(ads.shows, shows + 1);
  // The listener writes to a local vector, so it must be removed before the test returns.
  Toggler::UnsubscribeToggle(IDToggles::T01_TOUCH, listener);
}

// The dash is added at 0.9 s and splits what came before the 1 s video ended from what came after.
// For "os-erc" the video opens and starts at once, then ends, rewards and closes.
TEST(DesktopVideo, AVideoLastsItsDurationAndEndsWithTheConfiguredOutcome) {
  struct Case {
    platform::VideoOutcome outcome;
    std::string events;
  };
  for (const Case& c : {Case{platform::VideoOutcome::RewardedThenClosed, "os-erc"},
                        Case{platform::VideoOutcome::ClosedThenRewarded, "os-ecr"},
                        Case{platform::VideoOutcome::ClosedWithoutReward, "os-ec"},
                        Case{platform::VideoOutcome::ShowFailed, "of"}}) {
    host::Engine engine{{.frameSeconds = 0.05f}};
    platform::DesktopRewardedVideoService service({.available = true, .videoSeconds = 1.0f, .outcome = c.outcome});
    std::string events;
    platform::RewardedVideoListener listener;
    listener.opened = [&] { events += 'o'; };
    listener.started = [&] { events += 's'; };
    listener.ended = [&] { events += 'e'; };
    listener.rewarded = [&](const std::string&) { events += 'r'; };
    listener.closed = [&] { events += 'c'; };
    listener.showFailed = [&](int32_t, const std::string&) { events += 'f'; };
    service.SetListener(listener);
    EXPECT_FALSE(service.IsRewardedVideoAvailable()) << "not before the start";
    service.Start("0a1b2c3d");
    service.ShowRewardedVideo();
    engine.StepSeconds(0.9f);
    events += '-';
    engine.StepSeconds(1.0f);
    // A failed show has no later events, so its dash comes last and "of" is expected as "of-".
    const std::string expected = c.events.find('-') == std::string::npos ? c.events + "-" : c.events;
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(service.SecondsLeft().has_value());
  }
}

}  // namespace
