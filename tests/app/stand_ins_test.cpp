// Each knob of the stand-in settings (settings/StandIns) changes what its stand-in does;
// the values come in as overrides, the way a --settings file brings them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/net/internet_checker_by_url.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/net/http_client.h"
#include "host/resources/resources.h"
#include "platform/ads/desktop_rewarded_video_service.h"
#include "platform/game_services/desktop_game_services.h"
#include "platform/stand_ins/stand_in_settings.h"

namespace {

using Morvane::Library::Networking::InternetCheckerByUrl;
using platform::DesktopGameServices;
using platform::DesktopRewardedVideoService;

// Overrides live in host::Resources, which is reached through static calls and so outlives a test.
// TearDown drops them, or the knobs of one test would still be turned in the next.
class StandInsTest : public ::testing::Test {
 protected:
  void TearDown() override { host::Resources::ClearJsonOverrides(); }
  static void Set(const char* json) {
    ASSERT_TRUE(host::Resources::SetJsonOverride(platform::kStandInSettingsResource, nlohmann::json::parse(json)));
  }
};

// The callback writes into a local by reference, so this helper holds only while the answer comes
// before SilentSignIn returns. An answer given later would find the local gone, and the caller
// would have received an empty result.
platform::SignInResult SignIn(DesktopGameServices& services) {
  platform::SignInResult result;
  services.SilentSignIn([&](const platform::SignInResult& r) { result = r; });  // no engine: answered at once
  return result;
}

TEST_F(StandInsTest, TheShippedFileKeepsTodaysBehaviour) {
  host::LogCapture capture;
  const auto video = DesktopRewardedVideoService::SettingsFromStandIns();
  // A default-constructed Settings holds the values written in code. With no override set, the
  // file's values must equal them field by field, and reading them must raise no warning.
  const DesktopRewardedVideoService::Settings code;
  EXPECT_EQ(video.available, code.available);
  EXPECT_EQ(video.outcome, code.outcome);
  EXPECT_FLOAT_EQ(video.videoSeconds, code.videoSeconds);
  EXPECT_FLOAT_EQ(video.gapSeconds, code.gapSeconds);
  DesktopGameServices services;
  EXPECT_TRUE(SignIn(services).success);
  EXPECT_TRUE(platform::StandInNetworkOnline());
  EXPECT_EQ(capture.Count(host::LogLevel::Warning), 0u);
}

TEST_F(StandInsTest, SignInOutcomeAndNetworkDecideTheSignIn) {
  Set(R"({"gameServices": {"signInSucceeds": false, "signInError": "Cancelled by the player"}})");
  DesktopGameServices declined;
  EXPECT_EQ(SignIn(declined).error, "Cancelled by the player");
  EXPECT_FALSE(declined.IsSignedIn());

  // Each case starts again from the shipped file, so the refused sign-in above can't be what makes
  // the next one fail.
  host::Resources::ClearJsonOverrides();
  // An account is given as well, so the error shows that the network is asked about before the
  // account matters.
  Set(R"({"network": {"online": false}, "gameServices": {"account": "ada"}})");
  DesktopGameServices offline;
  EXPECT_EQ(SignIn(offline).error, "The network is unavailable");

  host::Resources::ClearJsonOverrides();
  Set(R"({"gameServices": {"account": "ada"}})");
  DesktopGameServices online;
  // The player id is the account behind a "local:" prefix, so "ada" gives "local:ada".
  EXPECT_EQ(SignIn(online).playerId, "local:ada");
}

// The checker gets a working client and a reachability probe that reports a local network. The
// answer must still be offline, given once and within CheckOnce, with the probe not called and no
// request in flight: the setting is read before either of them.
TEST_F(StandInsTest, AnOfflineNetworkMakesTheConnectivityCheckOfflineWithoutARequest) {
  Set(R"({"network": {"online": false}})");
  host::Engine engine;
  host::HttpClient client;
  auto& checker = engine.GetScene().CreateObject("checker").AddComponent<InternetCheckerByUrl>();
  checker.http = &client;
  int asked = 0;
  checker.reachability = [&] {
    ++asked;
    return host::NetworkReachability::ReachableViaLocalAreaNetwork;
  };
  std::vector<bool> answers;
  checker.CheckOnce([&](bool online) { answers.push_back(online); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(client.InFlight(), 0u);
}

// Shows one video on a fresh service and gives the events it raised.
std::vector<std::string> ShowOneVideo() {
  // The engine is declared first so that it exists before the service and is destroyed after it.
  host::Engine engine;
  DesktopRewardedVideoService service;
  std::vector<std::string> events;
  platform::RewardedVideoListener listener;
  listener.rewarded = [&](const std::string&) { events.push_back("rewarded"); };
  listener.closed = [&] { events.push_back("closed"); };
  listener.showFailed = [&](int32_t code, const std::string&) { events.push_back("failed " + std::to_string(code)); };
  service.SetListener(std::move(listener));
  service.Start("key");
  service.ShowRewardedVideo();
  // One second is the whole window. A video of 0.5 s ends inside it, while one of 2 s is still
  // playing and has raised nothing, which is why its expected list is empty.
  engine.StepSeconds(1.0f);
  return events;
}

TEST_F(StandInsTest, VideoAvailabilityAndOutcomeDecideHowAVideoEnds) {
  // The order inside each list matters: "watched" rewards before closing and "rewardAfterClose"
  // the other way round. A failed show raises neither event, only its code: 520 for a failed
  // video, 509 when none is available.
  const struct {
    const char* settings;
    std::vector<std::string> events;
  } cases[] = {
      {R"({"videoSeconds": 0.5, "outcome": "watched"})", {"rewarded", "closed"}},
      {R"({"videoSeconds": 0.5, "outcome": "rewardAfterClose"})", {"closed", "rewarded"}},
      {R"({"videoSeconds": 0.5, "outcome": "skipped"})", {"closed"}},
      {R"({"videoSeconds": 0.5, "outcome": "failed"})", {"failed 520"}},
      {R"({"videoSeconds": 0.5, "available": false})", {"failed 509"}},
      {R"({"videoSeconds": 2})", {}},
  };
  for (const auto& c : cases) {
    host::Resources::ClearJsonOverrides();
    Set(("{\"rewardedVideo\": " + std::string(c.settings) + "}").c_str());
    EXPECT_EQ(ShowOneVideo(), c.events) << c.settings;
  }
}

TEST_F(StandInsTest, AValueOfTheWrongKindIsNamedAndKeepsItsDefault) {
  // The capture starts before the override is set, so it sees warnings raised while setting and
  // while reading.
  host::LogCapture capture;
  // Each value is wrong in its own way: text or a number for a flag, a negative length, an unknown
  // outcome, and a number where a whole section belongs. Each must fall back to its default
  // without disturbing the others.
  Set(R"({"network": {"online": "no"}, "rewardedVideo": {"available": 0, "videoSeconds": -1, "outcome": "maybe"},
          "gameServices": 7})");
  const auto video = DesktopRewardedVideoService::SettingsFromStandIns();
  EXPECT_TRUE(video.available);
  EXPECT_FLOAT_EQ(video.videoSeconds, 5.0f);
  EXPECT_EQ(video.outcome, platform::VideoOutcome::RewardedThenClosed);
  EXPECT_TRUE(platform::StandInNetworkOnline());
  EXPECT_TRUE(DesktopGameServices::SettingsFromStandIns().signInSucceeds);
  for (const char* named : {"network.online", "rewardedVideo.available", "rewardedVideo.videoSeconds", "maybe",
                            "\"gameServices\""}) {
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, named)) << named;
  }
}

}  // namespace
