/*
 * Tests numbered stopwatches and an internet checker that probes an address over ICMP or TCP. The
 * checker's settings, connection state and events are static, so the fixture points them at the
 * loopback address and restores defaults afterwards. A check reports through a callback while
 * engine frames are stepped, and the pump also lets real time pass for the sockets. Refused,
 * silent and unroutable connections are told apart: a refusal counts as an answer, the other two
 * end as failures at the timeout.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
  // The ids come from a counter shared by the process, so these values require that no stopwatch
  // was started with an automatic id before.
  EXPECT_EQ(StopwatchUtil::StartStopwatch(), "0");
  EXPECT_EQ(StopwatchUtil::StartStopwatch(), "1");
  StopwatchUtil::StartStopwatch("1");
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Stopwatch with id 1 already exists"));
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "0 started at 0"));
  StopwatchUtil::LogStopwatch("0", "halfway");
  // The reading is whatever time passed, which a busy machine makes more than 0 ms.
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "0 has run for "));
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "ms halfway"));
  EXPECT_GE(StopwatchUtil::StopStopwatch("0"), 0.0f);
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "0 stopped after"));
  // Stopping removes the stopwatch, so a second stop finds nothing, logs that and returns -1, a
  // value no real reading can have.
  EXPECT_EQ(StopwatchUtil::StopStopwatch("0"), -1.0f);
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "No stopwatch with id 0"));
}

// Out of the box the checker has somewhere to ping: a numeric address the probe takes, and
// the port a resolver answers on.
TEST(InternetCheckerDefaults, PingAPublicResolverUntilConfigured) {
  in_addr parsed{};
  // inet_pton returns 1 only for a valid numeric address, so a host name here would fail the test.
  ASSERT_EQ(::inet_pton(AF_INET, InternetCheckerByPing::PingAddress.c_str(), &parsed), 1);
  EXPECT_EQ(InternetCheckerByPing::PingAddress, "8.8.8.8");
  EXPECT_EQ(InternetCheckerByPing::ProbePort, 53);
}

class InternetCheckerTest : public ::testing::Test {
 protected:
  InternetCheckerTest() {
    InternetCheckerByPing::PingAddress = "127.0.0.1";
    InternetCheckerByPing::ProbePort = 9;  // nothing listens: a refusal answers the TCP probe at once
    // Captures the fixture, so a test changes what the checker sees by assigning reachability_;
    // the destructor must replace it before the fixture goes away.
    InternetCheckerByPing::Reachability = [this] { return reachability_; };
    InternetCheckerByPing::ConnectionStateChanged().Add(
        host::Delegate<void(bool)>::FromCallable(this, this, [this](bool state) { changes_.push_back(state); }));
  }
  ~InternetCheckerTest() override {
    // Testing stops first, so that no cycle is still running while the handlers and settings are
    // taken away.
    InternetCheckerByPing::StopCyclicTesting(false);
    InternetCheckerByPing::ConnectionStateChanged().Clear();
    InternetCheckerByPing::Reachability = &host::CurrentReachability;
    InternetCheckerByPing::AllowCarrierDataNetwork = true;
    InternetCheckerByPing::PingAddress = InternetCheckerByPing::kDefaultPingAddress;
    InternetCheckerByPing::ProbePort = InternetCheckerByPing::kDefaultProbePort;
  }
  template <class Condition>
  bool PumpUntil(Condition condition) {
    // The limit is 5 seconds of real time, not engine time, so a check that never answers fails
    // the test instead of hanging it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the first step, so one that already holds returns without
    // advancing a frame.
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine_.StepFrame();
      // Frames can run far faster than the kernel answers; the short sleep gives the socket real
      // time between polls.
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
  // The answer arrives inside the call, so the test looks at it without stepping a frame.
  InternetCheckerByPing::OneTimeCheck([&](bool r) { answers.push_back(r); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(InternetCheckerByPing::IsTestInProgress());
  EXPECT_NE(engine_.GetScene().FindObjectByName("[Internet Checker]"), nullptr);
}

TEST_F(InternetCheckerTest, CallsDuringOneTestShareItsResultInOrder) {
  std::vector<std::string> answers;
  InternetCheckerByPing::OneTimeCheck([&](bool r) { answers.push_back(std::string("a") + (r ? "1" : "0")); });
  // The first check is still waiting for frames to be stepped, so this callback joins it and is
  // answered after "a".
  InternetCheckerByPing::OneTimeCheck([&](bool r) { answers.push_back(std::string("b") + (r ? "1" : "0")); });
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 2; }));
  // The 1 means reachable: on the loopback address an echo reply or a refused connection both
  // prove that the host answered.
  EXPECT_EQ(answers, (std::vector<std::string>{"a1", "b1"}));
  EXPECT_TRUE(InternetCheckerByPing::ConnectionState());
}

TEST_F(InternetCheckerTest, CyclicTestingRaisesOnlyOnChanges) {
  // The state is static and may be left over from an earlier test. If it is already true, the
  // first successful test changes nothing and only the later loss is raised.
  const bool before = InternetCheckerByPing::ConnectionState();
  InternetCheckerByPing::StartCyclicChecking(0.1f);
  ASSERT_TRUE(PumpUntil([] { return InternetCheckerByPing::ConnectionState(); }));
  reachability_ = host::NetworkReachability::NotReachable;
  ASSERT_TRUE(PumpUntil([] { return !InternetCheckerByPing::ConnectionState(); }));
  engine_.StepSeconds(1.0f);  // several more tests, all finding nothing
  const std::vector<bool> expected = before ? std::vector<bool>{false} : std::vector<bool>{true, false};
  EXPECT_EQ(changes_, expected);
  // Cyclic testing counts as in progress until it is stopped, even after results have come in.
  EXPECT_TRUE(InternetCheckerByPing::IsTestInProgress());
}

// A listener on the loopback address whose accept queue is full: further connection
// attempts get no answer at all, as from an address that drops everything.
class SilentListener {
 public:
  SilentListener() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0, so the kernel picks a free one.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 0);
    // Reads the chosen port back into address, which the connects below then use as their target.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    for (int& filler : fillers_) {
      // Non-blocking, because a connect that finds the queue full gets no answer and would
      // otherwise hold up the constructor.
      filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    // Gives the kernel time to finish the handshakes that fill the queue before a test probes the
    // port.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ~SilentListener() {
    for (int filler : fillers_) ::close(filler);
    ::close(listener_);
  }
  uint16_t Port() const { return port_; }

 private:
  int listener_ = -1;
  int fillers_[3] = {-1, -1, -1};
  uint16_t port_ = 0;
};

TEST_F(InternetCheckerTest, APingWithoutAnswerFailsAtItsTimeout) {
  // An ICMP echo does not involve the TCP port, so a silent listener cannot hold its answer back.
  if (Networking::PingProbe::Start("127.0.0.1")->UsedMethod() == Networking::PingProbe::Method::IcmpEcho) {
    GTEST_SKIP() << "the loopback address always answers an ICMP echo";
  }
  SilentListener silent;
  InternetCheckerByPing::ProbePort = silent.Port();
  InternetCheckerByPing::PingTimeout = 0.5f;
  std::vector<bool> answers;
  InternetCheckerByPing::OneTimeCheck([&](bool r) { answers.push_back(r); });
  // 0.3 seconds is short of the 0.5 second timeout, so no answer may have arrived yet.
  engine_.StepSeconds(0.3f);
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<bool>{false});
  // The fixture does not reset PingTimeout, so a test that changes it puts the value back itself.
  InternetCheckerByPing::PingTimeout = 2.0f;
}

// A connect that fails without an answer (here: an address no host can hold, which the
// kernel refuses before anything is sent) proves no route and must never read as reachable.
TEST_F(InternetCheckerTest, AConnectThatFailsWithoutAnAnswerIsNotReachable) {
  auto probe = Networking::PingProbe::Start("255.255.255.255", 9);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->UsedMethod(), Networking::PingProbe::Method::TcpConnect);
  // The failed connect is not reported as done, since done would read as an answer; the checker
  // reaches its false result through the timeout instead.
  for (int poll = 0; poll < 3; ++poll) EXPECT_FALSE(probe->IsDone());

  InternetCheckerByPing::PingAddress = "255.255.255.255";
  InternetCheckerByPing::PingTimeout = 0.2f;
  std::vector<bool> answers;
  InternetCheckerByPing::OneTimeCheck([&](bool r) { answers.push_back(r); });
  ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<bool>{false});
  InternetCheckerByPing::PingTimeout = 2.0f;
}

}  // namespace
}  // namespace Morvane::Library
