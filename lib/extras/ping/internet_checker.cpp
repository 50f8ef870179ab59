/*
 * Decides whether a network address can be reached and, separately, times named stopwatches. A
 * check passes from a request through the reachability setting to a probe, which the frame update
 * polls until it answers or times out; one closing step then publishes the result. The in-progress
 * flag, last result and queued callbacks are static, so they outlive any checker object.
 * Stopwatches share one map of start times, and a reading needs an earlier start under the same
 * id.
 */
#include "lib/extras/ping/internet_checker.h"

#include <chrono>

#include "host/engine/engine.h"
#include "host/loc/format.h"
#include "host/log/log.h"
#include "host/schedule/scheduler.h"

namespace Morvane::Library::Networking {
namespace {

float Now() { return host::Engine::Current().Time().Time(); }

}  // namespace

host::Event<bool>& InternetCheckerByPing::ConnectionStateChanged() {
  static host::Event<bool> event;
  return event;
}

InternetCheckerByPing& InternetCheckerByPing::EnsureChecker() {
  if (InternetCheckerByPing* live = checker.Get()) return *live;
  host::SceneObject& object = host::Engine::Current().GetScene().CreateObject(INTERNET_CHECKER_MANAGER_GO_NAME);
  InternetCheckerByPing& made = object.AddComponent<InternetCheckerByPing>();
  checker = &made;
  return made;
}

void InternetCheckerByPing::OnCreate() {
  Object().MarkPersistent();
  networkTestMethodName = "RunTest";
}

// If a test or cyclic wait is already under way, the new rate is first used when Finish schedules
// the next run.
void InternetCheckerByPing::StartCyclicChecking(float checkRate) {
  InternetCheckerByPing& instance = EnsureChecker();
  instance.networkTestRate = checkRate;
  instance.cyclicTestAlive = true;
  instance.StartTest();
}

// The callback is queued before the test starts because a test can finish inside StartTest, for
// example with an empty address. During a cyclic wait it stays queued until the next scheduled
// test ends.
void InternetCheckerByPing::OneTimeCheck(std::function<void(bool)> action) {
  oneTimeConnectionTests.push_back(std::move(action));
  EnsureChecker().StartTest();
}

// A run already scheduled still takes place; its Finish then sees the cleared flag and ends the
// cycle.
void InternetCheckerByPing::StopCyclicTesting(bool /*destroyManagerInScene*/) {
  if (InternetCheckerByPing* live = checker.Get()) live->cyclicTestAlive = false;
}

void InternetCheckerByPing::StartTest() {
  if (isTestInProgress_) return;
  isTestInProgress_ = true;
  RunTest();
}

void InternetCheckerByPing::RunTest() {
  const host::NetworkReachability reach = Reachability ? Reachability() : host::NetworkReachability::NotReachable;
  const bool allowed = reach == host::NetworkReachability::ReachableViaLocalAreaNetwork ||
                       (reach == host::NetworkReachability::ReachableViaCarrierDataNetwork && AllowCarrierDataNetwork);
  if (!allowed) {
    Finish(false);
    return;
  }
  if (PingAddress.empty()) {
    host::Log::Warning("InternetCheckerByPing: no PingAddress is set; the connection counts as unavailable");
    Finish(false);
    return;
  }
  ping = PingProbe::Start(PingAddress, ProbePort);
  if (!ping) {
    Finish(false);
    return;
  }
  pingStartTime = Now();
}

void InternetCheckerByPing::OnUpdate() {
  if (!ping) return;
  // The answer is tested before the timeout, so a reply found on the deadline frame still counts.
  // A failed probe reads as not done and waits out the limit: started at 10.0 with a 2.0 timeout,
  // it ends on the first update at 12.0 or later.
  if (ping->IsDone()) {
    Finish(true);
  } else if (Now() - pingStartTime >= PingTimeout) {
    Finish(false);
  }
}

void InternetCheckerByPing::Finish(bool available) {
  ping.reset();
  // The state begins as false, so a first failed test raises no event.
  if (available != connectionState_) {
    connectionState_ = available;
    if (EnableLogging) {
      host::Log::Info(std::string("Internet state changed. Is currently connected: ") + (available ? "True" : "False"));
    }
    ConnectionStateChanged().Raise(available);
  }
  while (!oneTimeConnectionTests.empty()) {
    std::function<void(bool)> action = std::move(oneTimeConnectionTests.front());
    // Popped before the call, so a callback may queue another check, which this same loop answers
    // with the same result.
    oneTimeConnectionTests.pop_front();
    if (action) action(available);
  }
  if (cyclicTestAlive) {
    if (host::Scheduler* scheduler = host::Scheduler::TryOf(host::Engine::Current())) {
      scheduler->After(networkTestRate, [this] { RunTest(); }, this);
      // Returns with the in-progress flag still set, so StartTest cannot begin a second cycle
      // during the wait.
      return;
    }
  }
  isTestInProgress_ = false;
}

// The flag is static; left set, it would block StartTest on the next checker.
void InternetCheckerByPing::OnDestroy() { isTestInProgress_ = false; }

}  // namespace Morvane::Library::Networking

namespace Morvane::Library::GTime {
namespace {

using StopwatchClock = std::chrono::steady_clock;

std::map<std::string, StopwatchClock::time_point>& Timers() {
  static std::map<std::string, StopwatchClock::time_point> timers;
  return timers;
}

float RealTime() {
  host::Engine* engine = host::Engine::TryCurrent();
  return engine != nullptr ? engine->Time().RealtimeSinceStartup() : 0.0f;
}

// Whole milliseconds, truncated: 1999.7 ms reads as 1999.
int64_t ElapsedMs(StopwatchClock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(StopwatchClock::now() - start).count();
}

}  // namespace

void StopwatchUtil::StartStopwatch(const std::string& timerID) {
  if (Timers().contains(timerID)) {
    host::Log::Info("Stopwatch with id " + timerID + " already exists");
    return;
  }
  host::Log::Info(timerID + " started at " + host::format_detail::ToText(RealTime()));
  ++timerCount;
  Timers().emplace(timerID, StopwatchClock::now());
}

std::string StopwatchUtil::StartStopwatch() {
  // Read before the other overload increments the counter, so the first stopwatch started gets
  // "0".
  std::string id = std::to_string(timerCount);
  StartStopwatch(id);
  return id;
}

void StopwatchUtil::LogStopwatch(const std::string& stopwatchID, const std::string& message) {
  auto it = Timers().find(stopwatchID);
  if (it == Timers().end()) {
    host::Log::Info("No stopwatch with id " + stopwatchID);
    return;
  }
  host::Log::Info(host::Format("{0} has run for {1}ms", stopwatchID, ElapsedMs(it->second)) + " " + message);
}

float StopwatchUtil::StopStopwatch(const std::string& stopwatchID) {
  auto it = Timers().find(stopwatchID);
  if (it == Timers().end()) {
    host::Log::Info("No stopwatch with id " + stopwatchID);
    return -1;
  }
  // Read before the erase, which invalidates the iterator and frees the id for another start.
  const int64_t elapsed = ElapsedMs(it->second);
  Timers().erase(it);
  host::Log::Info(host::Format("{0} stopped after {1}ms (at {2})", stopwatchID, elapsed, RealTime()));
  return static_cast<float>(elapsed);
}

}  // namespace Morvane::Library::GTime
