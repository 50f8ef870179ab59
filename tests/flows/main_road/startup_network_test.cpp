#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/net/internet_checker_by_url.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/scene/scene_object.h"
#include "platform/stand_ins/stand_in_settings.h"
#include "tests/flows/main_road/game_run.h"

namespace {

using Morvane::Library::Networking::InternetCheckerByUrl;

struct Checks : host::Tracked {
  void On(bool online) { online ? ++online_ : ++offline; }
  int online_ = 0;
  int offline = 0;
};

// The test assets point the checker at a closed loopback port, so an online stand-in
// sends its two requests there and hears a refusal; an offline one sends nothing.
TEST(StartupNetwork, TheCheckerUnderTheNetworkStepAnswersAndChecksAgain) {
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "network stand-in on" : "network stand-in off");
    ASSERT_TRUE(host::Resources::SetJsonOverride(platform::kStandInSettingsResource,
                                                 nlohmann::json{{"network", {{"online", online}}}}));
    // Capturing begins before the run is built, so that a warning logged during startup is caught.
    host::LogCapture capture;
    {
      GameRun run;
      EXPECT_FALSE(capture.Contains(host::LogLevel::Warning, "No connectivity checker"));
      InternetCheckerByUrl* checker = InternetCheckerByUrl::Instance();
      ASSERT_NE(checker, nullptr);
      ASSERT_NE(checker->Object().Parent(), nullptr);
      EXPECT_EQ(checker->Object().Parent()->Name(), "PGIniterWInternet");
      EXPECT_EQ(checker->networkOnline, online);

      Checks checks;
      checker->ConnectionStateChecked.Add(host::Delegate<void(bool)>::Bind<&Checks::On>(&checks));
      // One full interval and two seconds over, so that at least one repeat falls after the
      // listener was added.
      run.StepSeconds(checker->checkRatePub + 2.0f);
      EXPECT_GE(checks.offline, 1) << "the check runs again and finds no site";
      EXPECT_EQ(checks.online_, 0);
      EXPECT_FALSE(checker->InternetIsAvailable());
      // `checks` is destroyed before `run`, so it leaves the event while both still exist.
      checker->ConnectionStateChecked.Remove(host::Delegate<void(bool)>::Bind<&Checks::On>(&checks));
    }
    host::Resources::ClearJsonOverrides();
  }
}

}  // namespace
