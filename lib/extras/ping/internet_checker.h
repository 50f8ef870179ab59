#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/net/reachability.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/util/event.h"
#include "lib/extras/ping/ping_probe.h"

namespace Morvane::Library::Networking {

// Tells whether the device reaches a configured address, once on request or at a rate.
// The address is a setting; out of the box it is a public DNS resolver, which answers
// from anywhere and on its DNS port. An empty address makes every test answer false.
class InternetCheckerByPing : public host::Component {
 public:
  static constexpr const char* INTERNET_CHECKER_MANAGER_GO_NAME = "[Internet Checker]";
  static constexpr const char* kDefaultPingAddress = "8.8.8.8";
  // The resolver's DNS port, where the TCP probe gets its answer.
  static constexpr uint16_t kDefaultProbePort = 53;

  static void StartCyclicChecking(float checkRate);
  static void OneTimeCheck(std::function<void(bool)> action);
  // The flag is accepted for callers that pass it; the checker object stays either way.
  static void StopCyclicTesting(bool destroyManagerInScene);

  static bool ConnectionState() { return connectionState_; }
  static bool IsTestInProgress() { return isTestInProgress_; }
  static host::Event<bool>& ConnectionStateChanged();

  static inline bool AllowCarrierDataNetwork = true;
  static inline std::string PingAddress = kDefaultPingAddress;
  static inline float PingTimeout = 2.0f;
  static inline bool EnableLogging = false;
  // Port of the TCP probe used where unprivileged ICMP is not allowed.
  static inline uint16_t ProbePort = kDefaultProbePort;
  // Where the checker reads the network state; the host's own reading unless replaced.
  static inline std::function<host::NetworkReachability()> Reachability = &host::CurrentReachability;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  static InternetCheckerByPing& EnsureChecker();
  void StartTest();
  void RunTest();
  void Finish(bool available);

  static inline host::Ref<InternetCheckerByPing> checker;
  static inline std::deque<std::function<void(bool)>> oneTimeConnectionTests;
  static inline bool connectionState_ = false;
  static inline bool isTestInProgress_ = false;

  std::unique_ptr<PingProbe> ping;
  float pingStartTime = 0;
  float networkTestRate = 0;
  std::string networkTestMethodName;
  bool cyclicTestAlive = false;
};

}  // namespace Morvane::Library::Networking

namespace Morvane::Library::GTime {

// Named stopwatches whose readings go to the log.
class StopwatchUtil {
 public:
  StopwatchUtil() = delete;
  static void StartStopwatch(const std::string& timerID);
  static std::string StartStopwatch();
  static void LogStopwatch(const std::string& stopwatchID, const std::string& message);
  // The elapsed milliseconds, or -1 for an id without a stopwatch.
  static float StopStopwatch(const std::string& stopwatchID);

 private:
  static inline int32_t timerCount = 0;
};

}  // namespace Morvane::Library::GTime
