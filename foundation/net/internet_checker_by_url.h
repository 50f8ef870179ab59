#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "host/net/http_client.h"
#include "host/net/reachability.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/util/event.h"

namespace Morvane::Library::Networking {

// Finds out whether the device can reach the internet: first the platform's answer on
// networks, then two web requests at once (online when either succeeds). Reports every
// result and every change of state, answers one-time requests and, while checking is on,
// repeats at `checkRatePub` seconds. The two test addresses and the request time-out are
// settings (settings/ConnectivitySettings); a request that times out counts as failed.
// With the stand-in network off (settings/StandIns) every check is offline at once.
class InternetCheckerByUrl : public host::Component {
 public:
  static constexpr const char* SettingsResource = "settings/ConnectivitySettings";
  // A longer time-out would hold a check past the next one.
  static constexpr std::chrono::milliseconds MaxRequestTimeout{120'000};

  float checkRatePub = 15.0f;
  std::string TEST_ADDRESS_SITE1;
  std::string TEST_ADDRESS_SITE2;
  std::chrono::milliseconds requestTimeout{10'000};

  host::Event<bool> ConnectionStateChanged;
  host::Event<bool> ConnectionStateChecked;

  static InternetCheckerByUrl* Instance() { return instance.Get(); }

  void Inizialize();
  void StartChecking();
  void StartChecking(float checkRate);
  void CheckOnce(std::function<void(bool)> callback);
  void StopChecking();

  bool InternetIsAvailable() const { return internetIsAvailable_; }
  bool aCheckIsInProgress() const { return checkInProgress_; }
  bool AllowCarrierDataNetwork() const { return allowCarrierDataNetwork; }
  void SetAllowCarrierDataNetwork(bool allow) { allowCarrierDataNetwork = allow; }
  bool EnableLogging = false;

  // Stand-ins for tests; by default the platform's reachability and the shared client.
  std::function<host::NetworkReachability()> reachability = host::CurrentReachability;
  // False: the device has no connection whatever `reachability` says. Read from the
  // stand-in settings ("network.online") when the checker is created.
  bool networkOnline = true;
  host::HttpClient* http = nullptr;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void StartCheck();
  void CheckNetworkAvailability();
  void OnSiteAnswered(bool succeeded);
  void Report(bool online);
  void CheckNetworkAvailabilityAgain();
  void Print(const std::string& text) const;
  host::HttpClient& Http() { return http != nullptr ? *http : host::HttpClient::Shared(); }

  static inline host::Ref<InternetCheckerByUrl> instance;

  bool allowCarrierDataNetwork = true;
  bool internetIsAvailable_ = false;
  bool checkInProgress_ = false;
  bool _checkingIsAlive = false;
  bool _initalized = false;
  float _currentCheckRate = 0.0f;
  float secondsToNextCheck_ = -1.0f;  // below 0: no re-check scheduled
  int sitesPending_ = 0;
  bool anySiteSucceeded_ = false;
  std::vector<std::function<void(bool)>> oneCheckResults;
};

}  // namespace Morvane::Library::Networking
