/*
 * Checks the connectivity checker against two local servers, one answering 500 and one 200, with
 * the network state supplied by the fixture. A check first asks the reachability function: without
 * a usable network it reports offline inside the call, otherwise it sends web requests and reports
 * in a later frame. Tests therefore step the engine until the listeners in Results have recorded
 * enough reports. The last test covers how settings are read when the component is created.
 */
#include "foundation/net/internet_checker_by_url.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "tests/host/net/loopback_server.h"

namespace {

using namespace std::chrono_literals;
using Morvane::Library::Networking::InternetCheckerByUrl;

struct Results {
  std::vector<bool> checked, changed;
  void Checked(bool online) { checked.push_back(online); }
  void Changed(bool online) { changed.push_back(online); }
};

class InternetCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The client is served by the engine's frames, so an answer reaches the checker during
    // StepFrame. TearDown takes it out again while both still exist.
    engine.AddService(host::FramePhase::Routines, client);
    checker = &engine.GetScene().CreateObject("checker").AddComponent<InternetCheckerByUrl>();
    checker->http = &client;
    // The function reads the fixture's field at every call, so a test can change the network after
    // SetUp.
    checker->reachability = [this] { return network; };
    // These values replace what the settings gave the component, which keeps the requests on this
    // machine. They must be set before a check starts.
    checker->TEST_ADDRESS_SITE1 = failing.Url();
    checker->TEST_ADDRESS_SITE2 = answering.Url();
    checker->requestTimeout = 2s;
    checker->ConnectionStateChecked.Add(host::Delegate<void(bool)>::Bind<&Results::Checked>(&results));
    checker->ConnectionStateChanged.Add(host::Delegate<void(bool)>::Bind<&Results::Changed>(&results));
  }
  void TearDown() override { engine.RemoveService(client); }

  // Frames until the web test has reported, at most a few seconds of real time.
  void StepUntilReported(size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waiting lets the request progress in real time, and the frame then delivers its result. At
    // the deadline the loop just ends, so the caller's expectations have to notice a missing
    // report.
    while (results.checked.size() < count && std::chrono::steady_clock::now() < deadline) {
      client.WaitForCompletion(20ms);
      engine.StepFrame();
    }
  }

  // The servers and the client are declared before the engine, so they are destroyed after it and
  // its checker.
  LoopbackServer failing{500, "down"};
  LoopbackServer answering{200, "up"};
  host::HttpClient client;
  host::Engine engine;
  host::NetworkReachability network = host::NetworkReachability::ReachableViaLocalAreaNetwork;
  InternetCheckerByUrl* checker = nullptr;
  Results results;
};

TEST_F(InternetCheckerTest, OneFailingSiteAndOneAnsweringSiteIsOnline) {
  checker->StartChecking();
  StepUntilReported(1);
  EXPECT_EQ(results.checked, std::vector<bool>{true});
  EXPECT_EQ(results.changed, std::vector<bool>{true}) << "the first online result is a change";
  EXPECT_TRUE(checker->InternetIsAvailable());
  // One request per site shows that the 500 was neither retried nor taken as the final answer.
  EXPECT_EQ(failing.Requests(), 1);
  EXPECT_EQ(answering.Requests(), 1);
  EXPECT_TRUE(checker->aCheckIsInProgress()) << "the next check is scheduled";
  EXPECT_EQ(InternetCheckerByUrl::Instance(), checker);
}

// Destroys the checker when it hears a result.
struct Remover : host::Tracked {
  // A Ref reads as null once its target is destroyed, so a further call of the listener would do
  // nothing.
  host::Ref<InternetCheckerByUrl> checker;
  void Checked(bool) {
    if (InternetCheckerByUrl* live = checker.Get()) live->Object().GetScene().DestroyImmediate(live->Object());
  }
};

TEST_F(InternetCheckerTest, AListenerThatDestroysTheCheckerEndsItsReport) {
  network = host::NetworkReachability::NotReachable;
  Remover remover;
  remover.checker = checker;
  // Results was added in SetUp and so hears the report first. That is why it holds one false
  // although this listener then destroys the checker.
  checker->ConnectionStateChecked.Add(host::Delegate<void(bool)>::Bind<&Remover::Checked>(&remover));
  bool answered = false;
  // With no network the report happens inside CheckOnce, so the checker is destroyed while its own
  // method is running. The fixture's checker pointer dangles afterwards and must not be used.
  checker->CheckOnce([&](bool) { answered = true; });
  EXPECT_FALSE(remover.checker.Alive());
  EXPECT_FALSE(answered) << "the pending answers went with the checker";
  EXPECT_EQ(results.checked, std::vector<bool>{false});
  // Longer than the 15 s between checks, so a surviving schedule would show up as a second report.
  engine.StepSeconds(20.0f);
  EXPECT_EQ(results.checked.size(), 1u);
}

TEST_F(InternetCheckerTest, NoNetworkReportsOfflineAtOnceWithoutRequests) {
  network = host::NetworkReachability::NotReachable;
  checker->StartChecking();
  EXPECT_EQ(results.checked, std::vector<bool>{false}) << "before StartChecking returns";
  EXPECT_TRUE(results.changed.empty()) << "the state starts offline";
  EXPECT_EQ(answering.Requests(), 0);

  // The first wait was set when StartChecking reported, at 15 s. The steps add up to 0.9 + 14.2 =
  // 15.1 s, which brings the second report, and the third follows 1.05 s later under the new rate
  // of 1 s.
  checker->checkRatePub = 1.0f;
  engine.StepSeconds(0.9f);
  EXPECT_EQ(results.checked.size(), 1u) << "the wait scheduled before the change keeps its 15 s";
  engine.StepSeconds(14.2f);
  EXPECT_EQ(results.checked.size(), 2u);
  engine.StepSeconds(1.05f);
  EXPECT_EQ(results.checked.size(), 3u) << "later waits use the new rate";
}

TEST_F(InternetCheckerTest, CarrierDataCountsOnlyWhenAllowed) {
  network = host::NetworkReachability::ReachableViaCarrierDataNetwork;
  checker->SetAllowCarrierDataNetwork(false);
  checker->CheckOnce(nullptr);
  // A carrier network that is not allowed counts as no network: the report comes inside the call,
  // without a frame.
  EXPECT_EQ(results.checked, std::vector<bool>{false});
  checker->SetAllowCarrierDataNetwork(true);
  checker->CheckOnce(nullptr);
  // The count includes the earlier offline report, so 2 waits for one new one.
  StepUntilReported(2);
  EXPECT_EQ(results.checked, (std::vector<bool>{false, true}));
}

TEST_F(InternetCheckerTest, CheckOnceJoinsARunningCheckAndSchedulesNothing) {
  std::vector<bool> answers;
  checker->CheckOnce([&](bool online) { answers.push_back(online); });
  // The second callback stores the opposite value to make the order visible: an online result
  // gives {true, false}, and swapped callbacks would give {false, true}.
  checker->CheckOnce([&](bool online) { answers.push_back(!online); });
  StepUntilReported(1);
  EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "both got the one check's result, in order";
  EXPECT_EQ(answering.Requests(), 1);
  EXPECT_FALSE(checker->aCheckIsInProgress());
  // 20 s would be enough for another check if CheckOnce had scheduled one like StartChecking does.
  engine.StepSeconds(20.0f);
  EXPECT_EQ(results.checked.size(), 1u);
}

TEST_F(InternetCheckerTest, BothSitesFailingOrTimingOutIsOffline) {
  LoopbackServer hanging(200, "", true);
  checker->TEST_ADDRESS_SITE2 = hanging.Url();
  // Site 1 fails with its 500, while site 2 has to run into this timeout. A short one keeps the
  // wait well below the 10 s limit of StepUntilReported.
  checker->requestTimeout = 300ms;
  host::LogCapture capture;
  checker->EnableLogging = true;
  checker->CheckOnce(nullptr);
  StepUntilReported(1);
  EXPECT_EQ(results.checked, std::vector<bool>{false});
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "NO, internet is not available"));
}

TEST_F(InternetCheckerTest, ADestroyedCheckerIsNotCalledBack) {
  checker->CheckOnce(nullptr);
  engine.GetScene().Destroy(checker->Object());
  // Destroy takes effect during the frame. The request may still finish after that, and the second
  // StepFrame gives its answer the chance to arrive at a checker that is gone.
  engine.StepFrame();
  client.WaitForCompletion(2s);
  std::this_thread::sleep_for(50ms);
  engine.StepFrame();
  EXPECT_TRUE(results.checked.empty());
}

}  // namespace

namespace {

// A value of the wrong type or out of range is ignored with a warning, never thrown.
TEST(InternetCheckerSettings, WrongValuesKeepTheDefaultsWithAWarning) {
  struct Case {
    nlohmann::json settings;
    bool taken;  // the valid values of the first case are taken; the others keep defaults
  };
  // The refused timeouts are a number written as text, an object, a number far too large, a
  // negative one and zero.
  const Case cases[] = {
      {{{"requestTimeoutMilliseconds", 250}, {"testAddressSite1", "http://a/"}}, true},
      {{{"requestTimeoutMilliseconds", "250"}}, false},
      {{{"requestTimeoutMilliseconds", {{"ms", 1}}}}, false},
      {{{"requestTimeoutMilliseconds", 1e300}}, false},
      {{{"requestTimeoutMilliseconds", -5}}, false},
      {{{"requestTimeoutMilliseconds", 0}}, false},
      {{{"testAddressSite1", 42}}, false},
      {{{"testAddressSite1", {"x"}}}, false},
  };
  // Created before any override is set, so this checker holds the values of the settings files for
  // comparison. Its engine must live through the loop because files refers into it.
  host::Engine reference;
  const auto& files = reference.GetScene().CreateObject("checker").AddComponent<InternetCheckerByUrl>();
  for (const Case& c : cases) {
    // The override must be in place before AddComponent, since the settings are read when the
    // component is created. It is cleared after each case so that the cases do not mix.
    ASSERT_TRUE(host::Resources::SetJsonOverride(InternetCheckerByUrl::SettingsResource, c.settings));
    host::LogCapture capture;
    host::Engine engine;
    auto& checker = engine.GetScene().CreateObject("checker").AddComponent<InternetCheckerByUrl>();
    EXPECT_EQ(checker.requestTimeout, c.taken ? 250ms : files.requestTimeout) << c.settings.dump();
    // A value the patch replaced falls back to the code's own default.
    const std::string site1 = c.settings.contains("testAddressSite1") ? "" : files.TEST_ADDRESS_SITE1;
    EXPECT_EQ(checker.TEST_ADDRESS_SITE1, c.taken ? "http://a/" : site1) << c.settings.dump();
    // A warning is expected exactly when the value was refused, so the valid case must stay quiet.
    EXPECT_EQ(capture.Contains(host::LogLevel::Warning, "Setting settings/ConnectivitySettings."), !c.taken)
        << c.settings.dump();
    host::Resources::ClearJsonOverrides();
  }
}

}  // namespace
