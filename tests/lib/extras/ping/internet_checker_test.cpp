#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/schedule/scheduler.h"
#include "lib/extras/ping/internet_checker.h"

namespace Morvane::Library {
namespace {

using GTime::StopwatchUtil;
using Networking::InternetCheckerByPing;

TEST(StopwatchUtil, NumbersStopwatchesAndLogsTheirReadings) {
  host::LogCapture log;
  EXPECT_EQ(StopwatchUtil::StartStopwatch(), "0");
  EXPECT_EQ(StopwatchUtil::StartStopwatch(), "1");
  StopwatchUtil::StartStopwatch("1");
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Stopwatch with id 1 already exists"));
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "0 started at 0"));
  StopwatchUtil::LogStopwatch("0", "halfway");
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "0 has run for 0ms halfway"));
  EXPECT_GE(StopwatchUtil::StopStopwatch("0"), 0.0f);
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "0 stopped after"));
  EXPECT_EQ(StopwatchUtil::StopStopwatch("0"), -1.0f);
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "No stopwatch with id 0"));
}

class InternetCheckerTest : public ::testing::Test {
 protected:
  InternetCheckerTest() {
    InternetCheckerByPing::PingAddress = "127.0.0.1";
    InternetCheckerByPing::ProbePort = 9;  // nothing listens: a refusal answers the TCP probe at once
    InternetCheckerByPing::Reachability = [this] { return reachability_; };
    InternetCheckerByPing::ConnectionStateChanged().Add(
        host::Delegate<void(bool)>::FromCallable(this, this, [this](bool state) { changes_.push_back(state); }));
  }
  ~InternetCheckerTest() override {
    InternetCheckerByPing::StopCyclicTesting(false);
    InternetCheckerByPing::ConnectionStateChanged().Clear();
    InternetCheckerByPing::Reachability = &host::CurrentReachability;
    InternetCheckerByPing::AllowCarrierDataNetwork = true;
  }
  template <class Condition>
  bool PumpUntil(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine_.StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  host::Engine engine_;
  host::Scheduler scheduler_{engine_};
  host::NetworkReachability reachability_ = host::NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<bool> changes_;
};

TEST_F(InternetCheckerTest, CarrierOnlyWithCarrierRefusedAnswersFalseAtOnce) {
  reachability_ = host::NetworkReachability::ReachableViaCarrierDataNetwork;
  InternetCheckerByPing::AllowCarrierDataNetwork = false;
  std::vector<bool> answers;
  InternetCheckerByPing::OneTimeCheck([&](bool r) { answers.push_back(r); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(InternetCheckerByPing::IsTestInProgress());
  EXPECT_NE(engine_.GetScene().FindObjectByName("[Internet Checker]"), nullptr);
}

TEST_F(InternetCheckerTest, CallsDuringOneTestShareItsResultInOrder) {
  std::vector<std::string> answers;
  InternetCheckerByPing::OneTimeCheck([&](bool r) { answers.push_back(std::string("a") + (r ? "1" : "0")); });
  InternetCheckerByPing::OneTimeCheck([&](bool r) { answers.push_back(std::string("b") + (r ? "1" : "0")); });
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<std::string>{"a1", "b1"}));
  EXPECT_TRUE(InternetCheckerByPing::ConnectionState());
}

TEST_F(InternetCheckerTest, CyclicTestingRaisesOnlyOnChanges) {
  const bool before = InternetCheckerByPing::ConnectionState();
  InternetCheckerByPing::StartCyclicChecking(0.1f);
  ASSERT_TRUE(PumpUntil([] { return InternetCheckerByPing::ConnectionState(); }));
  reachability_ = host::NetworkReachability::NotReachable;
  ASSERT_TRUE(PumpUntil([] { return !InternetCheckerByPing::ConnectionState(); }));
  engine_.StepSeconds(1.0f);  // several more tests, all finding nothing
  const std::vector<bool> expected = before ? std::vector<bool>{false} : std::vector<bool>{true, false};
  EXPECT_EQ(changes_, expected);
  EXPECT_TRUE(InternetCheckerByPing::IsTestInProgress());
}

}  // namespace
}  // namespace Morvane::Library
