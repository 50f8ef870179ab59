/*
 * Plays simulated rewarded videos on a host engine and compares the events they send, in order. A
 * test starts the service, asks for a video and steps the engine, whose ticks move the video
 * forward. The service is not given an engine by the tests, so several of them replace the engine
 * between two videos to check that the service follows the live one and is ticked once per frame.
 */
#include "platform/ads/desktop_rewarded_video_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/engine/engine.h"

namespace platform {
namespace {

// The events of one service, in the order they came.
struct Recorder {
  // The callbacks hold the address of this recorder, so it must stay where it is for as long as
  // the service can send events.
  explicit Recorder(DesktopRewardedVideoService& service) {
    RewardedVideoListener listener;
    listener.opened = [this] { events.push_back("opened"); };
    listener.started = [this] { events.push_back("started"); };
    listener.ended = [this] { events.push_back("ended"); };
    listener.closed = [this] { events.push_back("closed"); };
    listener.rewarded = [this](const std::string&) { events.push_back("rewarded"); };
    listener.showFailed = [this](int32_t code, const std::string&) { events.push_back("failed " + std::to_string(code)); };
    service.SetListener(std::move(listener));
  }
  std::vector<std::string> events;
};

DesktopRewardedVideoService::Settings Quick(VideoOutcome outcome) {
  DesktopRewardedVideoService::Settings settings;
  // Half a second of video with gaps of a tenth lets a single step of one second play any outcome
  // to its end.
  settings.videoSeconds = 0.5f;
  settings.gapSeconds = 0.1f;
  settings.outcome = outcome;
  return settings;
}

TEST(DesktopRewardedVideoServiceTest, EachOutcomeEndsTheVideoInItsOrder) {
  // A reward may come before or after the close, so code that listens must not take "closed" to
  // mean that no reward follows. A failed show has already sent "opened" but never sends "started"
  // or "closed".
  const struct {
    VideoOutcome outcome;
    std::vector<std::string> events;
  } cases[] = {
      {VideoOutcome::RewardedThenClosed, {"opened", "started", "ended", "rewarded", "closed"}},
      {VideoOutcome::ClosedThenRewarded, {"opened", "started", "ended", "closed", "rewarded"}},
      {VideoOutcome::ClosedWithoutReward, {"opened", "started", "ended", "closed"}},
      {VideoOutcome::ShowFailed, {"opened", "failed 520"}},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh engine and service, so no event can carry over from the case before.
    host::Engine engine;
    DesktopRewardedVideoService service(Quick(c.outcome));
    Recorder recorder(service);
    service.Start("key");
    service.ShowRewardedVideo();
    engine.StepSeconds(1.0f);
    EXPECT_EQ(recorder.events, c.events) << VideoOutcomeName(c.outcome);
    EXPECT_TRUE(service.IsRewardedVideoAvailable()) << "another video can be shown afterwards";
  }
}

// Shows a video and plays the engine until it has closed.
void Watch(DesktopRewardedVideoService& service, host::Engine& engine) {
  service.ShowRewardedVideo();
  engine.StepSeconds(1.0f);
}

TEST(DesktopRewardedVideoServiceTest, ANewEngineAtTheAddressOfTheOldOneStillTicksTheVideo) {
  DesktopRewardedVideoService service(Quick(VideoOutcome::RewardedThenClosed));
  Recorder recorder(service);
  service.Start("key");
  // The optional keeps its value inside itself, so an engine made after reset lies at the same
  // address as the old one. Comparing addresses alone could not tell the two apart.
  std::optional<host::Engine> engine;
  engine.emplace();
  Watch(service, *engine);
  ASSERT_EQ(recorder.events.back(), "closed");

  engine.reset();
  engine.emplace();  // same storage, same address, a fresh service list
  // Without this, the events of the first video would satisfy or spoil the checks on the second.
  recorder.events.clear();
  Watch(service, *engine);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"opened", "started", "ended", "rewarded", "closed"}));
}

TEST(DesktopRewardedVideoServiceTest, AnEngineThatIsGoneIsNeverReachedAgain) {
  DesktopRewardedVideoService service(Quick(VideoOutcome::RewardedThenClosed));
  Recorder recorder(service);
  service.Start("key");
  // On the heap, so that the first engine is really freed before the second one is used.
  auto first = std::make_unique<host::Engine>();
  Watch(service, *first);
  first.reset();  // the sanitizer build catches any use of it from here on

  host::Engine second;
  recorder.events.clear();
  Watch(service, second);
  EXPECT_EQ(recorder.events.back(), "closed");
}

TEST(DesktopRewardedVideoServiceTest, ShowingAgainWhileTickedAddsNoSecondTick) {
  DesktopRewardedVideoService service(Quick(VideoOutcome::RewardedThenClosed));
  Recorder recorder(service);
  service.Start("key");
  host::Engine engine;
  Watch(service, engine);
  recorder.events.clear();
  // A second show on the same engine must not list the service twice: the video would
  // run at double speed.
  service.ShowRewardedVideo();
  // The video lasts 0.5 seconds, so a quarter of a second leaves 0.25. With two ticks per frame
  // nothing would be left, far outside the tolerance of 0.02.
  engine.StepSeconds(0.25f);
  ASSERT_TRUE(service.SecondsLeft().has_value());
  EXPECT_NEAR(*service.SecondsLeft(), 0.25f, 0.02f);
}

TEST(DesktopRewardedVideoServiceTest, UnavailableVideoFailsToShow) {
  host::Engine engine;
  auto settings = Quick(VideoOutcome::RewardedThenClosed);
  // Has to be set before the service is built, because the constructor takes the settings.
  settings.available = false;
  DesktopRewardedVideoService service(settings);
  Recorder recorder(service);
  service.Start("key");
  EXPECT_FALSE(service.IsRewardedVideoAvailable());
  service.ShowRewardedVideo();
  engine.StepSeconds(1.0f);
  // An unavailable video fails before it opens, so 509 comes alone, while the ShowFailed outcome
  // sends "opened" before its 520.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"failed 509"}));
}

TEST(DesktopRewardedVideoServiceTest, OutcomeNamesReadBack) {
  for (auto outcome : {VideoOutcome::RewardedThenClosed, VideoOutcome::ClosedThenRewarded,
                       VideoOutcome::ClosedWithoutReward, VideoOutcome::ShowFailed}) {
    // Each outcome must survive the trip to its name and back, so a new one needs an entry in both
    // functions.
    EXPECT_EQ(VideoOutcomeFromName(VideoOutcomeName(outcome)), outcome);
  }
  // An unknown name gives an empty result and not a default outcome.
  EXPECT_FALSE(VideoOutcomeFromName("Watched").has_value());
}

}  // namespace
}  // namespace platform
