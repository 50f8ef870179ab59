/*
 * Tests the remote settings from the coin pack check, through parsing and field checks, up to
 * whole downloads from a loopback server. A document reaches the director either by a direct
 * ProcessJson call or by a request that starts when a frame is stepped; an accepted one raises a
 * signal that the tests count in applied. The source, address and time-out are set between adding
 * the component and the first frame. Failed fetches and refused documents must leave the built-in
 * values, such as a rewardedFrequency of 4, and must not raise the signal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/net/http_client.h"
#include "host/resources/resources.h"
#include "host/scene/scene_object.h"
#include "meta/remsett/remsett_data_checker.h"
#include "meta/remsett/remsett_director.h"
#include "tests/host/net/loopback_server.h"

namespace {

using namespace std::chrono_literals;

// Gives each row 50 coins, a valid amount, so that a table built here can fail only through its
// rates.
std::vector<CoinPackRate> Pack(std::initializer_list<float> rates) {
  std::vector<CoinPackRate> rows;
  for (float rate : rates) rows.push_back({50, rate});
  return rows;
}

TEST(RemsettDataChecker, CoinPackTableMustSumToOneAndPaySanePacks) {
  struct Case {
    const char* what;
    std::vector<CoinPackRate> pack;
    bool ok;
  };
  // The rates may miss 1 by a little: 0.999995 is off by 0.000005 and passes, while 0.9999 is off
  // by 0.0001 and fails. The negative rate and the bad coin amounts stand in tables whose rates do
  // sum to 1 (1.5 - 0.5, for example), so the sum alone cannot catch them.
  for (const Case& c : {
           Case{"built-in table", CurrentRemsetts{}.coinsPack, true},
           Case{"sum 0.9999", Pack({0.5f, 0.4999f}), false},
           Case{"sum 0.999995", Pack({0.5f, 0.499995f}), true},
           Case{"empty", {}, false},
           Case{"negative rate", Pack({1.5f, -0.5f}), false},
           Case{"negative coins", {{-100, 0.5f}, {50, 0.5f}}, false},
           Case{"zero coins", {{0, 1.0f}}, false},
           Case{"enormous coins", {{1e9f, 1.0f}}, false},
       }) {
    // A capture per case, so that the count below means one warning for this refusal and none for
    // a table that passes.
    host::LogCapture capture;
    EXPECT_EQ(RemsettDataChecker::is_coinsPack_OK(c.pack), c.ok) << c.what;
    EXPECT_EQ(capture.Count(host::LogLevel::Warning), c.ok ? 0u : 1u) << c.what;
  }
  host::LogCapture capture;
  EXPECT_FALSE(RemsettDataChecker::is_coinsPack_OK(Pack({0.5f, 0.4999f})));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Attention: coins pack server data not valid. Sum is 0.9999"));
}

// Runs frames until the client has no request in flight, or five seconds have passed.
void StepUntilAnswered(host::Engine& run, host::HttpClient& client) {
  // Taken from the steady clock, so a change of the system time can neither cut the wait short nor
  // stretch it.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (client.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
    // Sleeps for up to 20 ms instead of spinning. The frame follows in the same pass, so a request
    // that ends during the wait still gets a frame before the loop looks at the count again.
    client.WaitForCompletion(20ms);
    run.StepFrame();
  }
}

class RemsettTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director = &engine.GetScene().CreateObject("Remsett").AddComponent<RemsettDirector>();
    // Tests that want a download or the test document change this before they step the first
    // frame.
    director->jsonState = JsonState::UseLocalSettings;
    director->http = &client;
    director->remSettsDowloaded().Add(host::Delegate<void()>::Bind<&RemsettTest::Applied>(this));
  }
  void Applied() { ++applied; }

  // Sets everything the fetch reads before the frame that starts it. The 2 s time-out is below the
  // 5 s limit of StepUntilAnswered, so a request without an answer ends by its own time-out first.
  void FetchFrom(const std::string& url) {
    director->jsonState = JsonState::DownloadRemoteJson;
    director->urlJson = url;
    director->requestTimeout = 2s;
    engine.StepFrame();
    StepUntilAnswered(engine, client);
  }

  // Declared before the engine and so destroyed after it, because the director in the engine's
  // scene keeps a pointer to this client.
  host::HttpClient client;
  host::Engine engine;
  RemsettDirector* director = nullptr;
  int applied = 0;
};

TEST_F(RemsettTest, InvalidFieldsKeepTheirValueAndTheOthersApply) {
  host::LogCapture capture;
  // Each field is judged alone: the frequency 0 and the amount 999 are dropped and keep 4 and 50,
  // while 7 is taken, and so is the coin table, whose rates give 0.5 + 0.5 = 1. The document still
  // counts as applied, once.
  director->ProcessJson(R"({"android":{"rewardedFrequency":0,"interstitialFrequency":7,"rewardAmount":999,
      "coinsPack":[{"coins":10,"rate":0.5},{"coins":20,"rate":0.5}]}})");
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning,
                               "Attention: Rewarded Frequency server data not valid. Value is 0. It must be positive"));
  const CurrentRemsetts& now = director->currentRemsetts;
  EXPECT_EQ(now.rewardedFrequency, 4);
  EXPECT_EQ(now.interstitialFrequency, 7);
  EXPECT_EQ(now.rewardAmount, 50);
  ASSERT_EQ(now.coinsPack.size(), 2u);
  EXPECT_EQ(now.coinsPack[1].coins, 20);
  EXPECT_EQ(applied, 1);
}

TEST_F(RemsettTest, ADocumentWithoutAndroidAppliesTheBuiltInValues) {
  // Set to 9 first, so that reading 4 afterwards proves the built-in value was written back and
  // not merely left alone.
  director->currentRemsetts.rewardedFrequency = 9;
  director->ProcessJson(R"({"ios":{"rewardedFrequency":2}})");
  EXPECT_EQ(director->currentRemsetts.rewardedFrequency, 4);
  EXPECT_EQ(applied, 1);
}

TEST_F(RemsettTest, UnreadableDocumentsChangeNothingAndWarn) {
  // A value of the wrong kind rejects the whole document, unlike a number out of range, which
  // costs only its own field. The list covers broken syntax, a root or android section that is an
  // array, text and a fraction where a whole number belongs, a number past the 32-bit range, and
  // text inside a coin row.
  for (const char* text : {"not json", R"([1,2])", R"({"android":{"rewardedFrequency":"2"}})",
                           R"({"android":{"rewardedFrequency":2.5}})", R"({"android":{"rewardedFrequency":9999999999}})",
                           R"({"android":{"coinsPack":[{"coins":"many","rate":1}]}})", R"({"android":[]})"}) {
    host::LogCapture capture;
    director->ProcessJson(text);
    // The text stands exactly as it is, on a line of its own.
    const auto& entries = capture.Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const host::LogEntry& entry) {
      return entry.level == host::LogLevel::Warning &&
             entry.message == "Json Corrupted, it will be ignored and default values will be used.";
    })) << text;
    EXPECT_EQ(director->currentRemsetts.rewardedFrequency, 4) << text;
  }
  // Empty text is not applied either; the count covers the whole list above as well.
  director->ProcessJson("");
  EXPECT_EQ(applied, 0);
}

TEST_F(RemsettTest, TestDocumentAppliesBeforeTheFirstFrame) {
  director->jsonState = JsonState::UseTestJson;
  engine.StepFrame();
  EXPECT_EQ(director->currentRemsetts.rewardedFrequency, 3);
  ASSERT_EQ(director->currentRemsetts.coinsPack.size(), 2u);
  EXPECT_EQ(director->currentRemsetts.coinsPack[0].coins, 80);
  EXPECT_EQ(director->currentRemsetts.coinsPack[1].rate, 0.95f);
  // Pins the exact text, including numbers without trailing zeros (1, not 1.0), the packs in table
  // order and the final line break.
  EXPECT_EQ(director->CurrentRemsett(),
            "Interstitial Frequency: 3\nRewarded Frequency: 3\nOverlap delay: 1\nCoins packs: \n"
            "Coins amount, coins rate = (80, 0.05)\nCoins amount, coins rate = (100, 0.95)\n");
}

TEST_F(RemsettTest, DownloadedDocumentIsApplied) {
  LoopbackServer server(200, R"({"android":{"rewardedFrequency":6}})");
  FetchFrom(server.Url() + "com.publisher.game.json");
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(director->currentRemsetts.rewardedFrequency, 6);
  EXPECT_EQ(applied, 1);
}

TEST(RemsettFetch, FailedFetchesKeepTheBuiltInValues) {
  host::HttpClient client;
  struct Case {
    const char* what;
    int status;
    std::string body;
  };
  // The first body is a valid document with a frequency of 6, so only its status can refuse it.
  // The last has status 200 and is refused for its size, ten bytes over the limit.
  for (const Case& c : {Case{"server error", 500, R"({"android":{"rewardedFrequency":6}})"},
                        Case{"not found page", 404, "<html>missing</html>"},
                        Case{"too large", 200, std::string(RemsettDirector::MaxDocumentBytes + 10, ' ')}}) {
    // A run of its own per case: the director fetches once per run.
    host::Engine run;
    // The source is left at its default, which downloads, as the request count of 1 below
    // confirms.
    auto* director = &run.GetScene().CreateObject("Remsett").AddComponent<RemsettDirector>();
    director->http = &client;
    int applied = 0;
    const auto applies = host::Delegate<void()>::FromCallable(&applied, &applied, [&applied] { ++applied; });
    director->remSettsDowloaded().Add(applies);
    LoopbackServer server(c.status, c.body);
    director->urlJson = server.Url();
    director->requestTimeout = 2s;
    run.StepFrame();
    StepUntilAnswered(run, client);
    EXPECT_EQ(server.Requests(), 1) << c.what;
    EXPECT_EQ(director->currentRemsetts.rewardedFrequency, 4) << c.what;
    EXPECT_EQ(applied, 0) << c.what;
  }
}

TEST(RemsettFetch, OnlyHttpsIsFetchedFromOtherMachines) {
  host::HttpClient client;
  // Each but the first looks like this machine to a check of the first characters, and is not.
  for (const char* url : {"http://settings.publisher.invalid/game.json", "http://127.0.0.1@settings.publisher.invalid/",
                          "http://localhost.publisher.invalid/", "http://127.0.0.1.publisher.invalid/game.json",
                          "http://[::1]@settings.publisher.invalid/", "ftp://127.0.0.1/game.json", "not a url"}) {
    host::Engine run;
    auto* director = &run.GetScene().CreateObject("Remsett").AddComponent<RemsettDirector>();
    director->http = &client;
    director->urlJson = url;
    host::LogCapture capture;
    run.StepFrame();
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "must use https")) << url;
    // Checked right after the first frame, so the refusal must come before a request is sent, not
    // from a failed one.
    EXPECT_EQ(client.InFlight(), 0u) << url;
  }
}

// Offline, not even an address that would be refused is looked at: nothing is requested
// and the built-in values stay, so an offline start never needs the network library.
TEST(RemsettFetch, OfflineSendsNothingAndKeepsTheBuiltInValues) {
  host::HttpClient client;
  client.SetOffline(true);
  // The first address would be fetched if online and the second would be refused; without the
  // https warning for the second, the offline check must come before the address check.
  for (const char* url : {"https://settings.publisher.invalid/game.json", "not a url"}) {
    host::Engine run;
    auto* director = &run.GetScene().CreateObject("Remsett").AddComponent<RemsettDirector>();
    director->http = &client;
    director->urlJson = url;
    host::LogCapture capture;
    run.StepFrame();
    run.StepFrame();
    EXPECT_EQ(client.InFlight(), 0u) << url;
    EXPECT_FALSE(capture.Contains(host::LogLevel::Warning, "must use https")) << url;
    EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "offline")) << url;
    EXPECT_EQ(director->currentRemsetts.rewardedFrequency, 4) << url;
  }
}

TEST_F(RemsettTest, DeeplyNestedDocumentsAreRefusedWhole) {
  // The larger text is 40,012 characters long, yet its depth could exhaust the stack of a
  // recursive parser, so depth needs a limit apart from size.
  for (const size_t depth : {size_t{65}, size_t{20'000}}) {  // both within the size cap
    const std::string deep = R"({"android":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    host::LogCapture capture;
    director->ProcessJson(deep);
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "nested deeper than")) << depth;
    EXPECT_EQ(applied, 0);
  }
}

TEST(RemsettSettings, TheRequestTimeOutIsASetting) {
  struct Case {
    nlohmann::json value;
    std::chrono::milliseconds expected;
  };
  // Only 150 is taken; zero, text and a full hour each fall back to ten seconds.
  for (const Case& c : {Case{150, 150ms}, Case{0, 10'000ms}, Case{"fast", 10'000ms}, Case{3'600'000, 10'000ms}}) {
    // Must come before the component is added: the time-out is read below without a frame having
    // run.
    ASSERT_TRUE(host::Resources::SetJsonOverride(RemsettDirector::SettingsResource,
                                                 {{"requestTimeoutMilliseconds", c.value}}));
    host::Engine run;
    auto& director = run.GetScene().CreateObject("Remsett").AddComponent<RemsettDirector>();
    EXPECT_EQ(director.requestTimeout, c.expected) << c.value;
    // The override would otherwise outlast this pass and reach later tests; the check above is an
    // EXPECT, so a mismatch still gets here.
    host::Resources::ClearJsonOverrides();
  }
}

TEST_F(RemsettTest, NoAnswerInTimeKeepsTheBuiltInValues) {
  // The body has no android section and would count as applied if it arrived, so an applied count
  // of 0 shows that no answer was processed.
  LoopbackServer server(200, "{}", /*hang=*/true);
  director->jsonState = JsonState::DownloadRemoteJson;
  director->urlJson = server.Url();
  director->requestTimeout = 300ms;
  engine.StepFrame();
  StepUntilAnswered(engine, client);
  EXPECT_EQ(client.InFlight(), 0u);
  EXPECT_EQ(applied, 0);
}

}  // namespace
