/*
 * Runs the connectivity check as a loop driven by callbacks and frame updates. StartCheck lets one
 * check in at a time; CheckNetworkAvailability either reports offline at once or sends two
 * requests, whose answers meet in OnSiteAnswered. Report then tells listeners and one-time
 * callers, and CheckNetworkAvailabilityAgain either sets the countdown that OnUpdate runs down or
 * ends the loop. Listeners may destroy the component, so its life handle is tested before members
 * are touched again.
 */
#include "foundation/net/internet_checker_by_url.h"

#include <cmath>

#include "foundation/math/gmath.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "foundation/settings/setting_values.h"
#include "platform/stand_ins/stand_in_settings.h"

namespace Morvane::Library::Networking {

namespace {

// Trims the zeros std::to_string adds: 0.5 gives "0.500000", then "0.5". For 15 the trim stops at
// the point, leaving "15.", and the point is dropped next.
std::string RateText(float rate) {
  std::string text = std::to_string(rate);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

void InternetCheckerByUrl::OnCreate() {
  oneCheckResults.reserve(10);
  if (const auto settings = host::Resources::LoadJson(SettingsResource); settings && settings->is_object()) {
    namespace Settings = Morvane::Library::Settings;
    // A key that yields no value keeps what the field already holds.
    TEST_ADDRESS_SITE1 = Settings::Text(*settings, SettingsResource, "testAddressSite1").value_or(TEST_ADDRESS_SITE1);
    TEST_ADDRESS_SITE2 = Settings::Text(*settings, SettingsResource, "testAddressSite2").value_or(TEST_ADDRESS_SITE2);
    requestTimeout = Settings::Milliseconds(*settings, SettingsResource, "requestTimeoutMilliseconds", MaxRequestTimeout)
                         .value_or(requestTimeout);
  }
  // Overwrites the field, so a test must set networkOnline after creation.
  networkOnline = platform::StandInNetworkOnline();
  Inizialize();
}

// Runs once; the public calls that begin a check repeat it, so they also work before OnCreate has
// run.
void InternetCheckerByUrl::Inizialize() {
  if (_initalized) return;
  instance = this;
  _currentCheckRate = checkRatePub;
  _initalized = true;
}

void InternetCheckerByUrl::Print(const std::string& text) const {
  if (EnableLogging) host::Log::Info(text);
}

void InternetCheckerByUrl::StartChecking() {
  Inizialize();
  Print("Start Checking for Internet Connection");
  // Must be set before StartCheck: with no usable network the report comes inside that call and
  // reads this flag to decide whether to repeat.
  _checkingIsAlive = true;
  StartCheck();
}

void InternetCheckerByUrl::StartChecking(float checkRate) {
  Inizialize();
  Print("Start Checking Internet with checkRate = " + RateText(checkRate));
  _currentCheckRate = checkRate;
  _checkingIsAlive = true;
  StartCheck();
}

// Joins a running check or the wait before the next one instead of starting another. With no
// usable network and no check running, the callback is called before this returns.
void InternetCheckerByUrl::CheckOnce(std::function<void(bool)> callback) {
  Inizialize();
  Print("Check Internet Once");
  if (callback) oneCheckResults.push_back(std::move(callback));
  StartCheck();
}

// Cancels nothing: a check under way or already scheduled still reports, and the loop ends after
// it.
void InternetCheckerByUrl::StopChecking() {
  Print("Stop Checking internet connection");
  _checkingIsAlive = false;
}

void InternetCheckerByUrl::StartCheck() {
  if (checkInProgress_) return;
  checkInProgress_ = true;
  CheckNetworkAvailability();
}

void InternetCheckerByUrl::CheckNetworkAvailability() {
  // A stand-in network that is off is no network at all: no request goes out.
  const host::NetworkReachability network = networkOnline && reachability ? reachability()
                                                                          : host::NetworkReachability::NotReachable;
  const bool usable = network == host::NetworkReachability::ReachableViaLocalAreaNetwork ||
                      (network == host::NetworkReachability::ReachableViaCarrierDataNetwork && allowCarrierDataNetwork);
  if (!usable) {
    Report(false);
    return;
  }
  // Set before the requests go out, so an early answer finds the right count.
  sitesPending_ = 2;
  anySiteSucceeded_ = false;
  const host::LifeHandle self = Life();
  const auto answered = [this, self](const host::HttpResponse& response) {
    // The checker may have been destroyed while the request ran.
    if (self.Alive()) OnSiteAnswered(response.Succeeded());
  };
  host::HttpRequestOptions options;
  options.timeout = requestTimeout;
  options.maxBodyBytes = 64 * 1024;
  Http().Get(TEST_ADDRESS_SITE1, answered, options);
  Http().Get(TEST_ADDRESS_SITE2, answered, options);
}

// Waits for both answers even when the first succeeds: success then failure counts 2, 1, 0 and
// reports true.
void InternetCheckerByUrl::OnSiteAnswered(bool succeeded) {
  anySiteSucceeded_ = anySiteSucceeded_ || succeeded;
  if (--sitesPending_ > 0) return;
  Report(anySiteSucceeded_);
}

void InternetCheckerByUrl::Report(bool online) {
  Print(online ? "YES, Internet is available" : "NO, internet is not available");
  // A listener or an answer may destroy the checker; it then reports nothing more.
  const host::LifeHandle self = Life();
  ConnectionStateChecked.Raise(online);
  if (!self.Alive()) return;
  // The state starts as false, so a first offline result raises only ConnectionStateChecked. It is
  // stored before the event, so listeners already read the new value.
  if (online != internetIsAvailable_) {
    internetIsAvailable_ = online;
    ConnectionStateChanged.Raise(online);
    if (!self.Alive()) return;
  }
  std::vector<std::function<void(bool)>> answers;
  // Emptying the member first lets an answer call CheckOnce without growing the list being walked.
  answers.swap(oneCheckResults);
  for (const auto& answer : answers) answer(online);
  if (self.Alive()) CheckNetworkAvailabilityAgain();
}

// While repeating, checkInProgress_ stays true through the wait, which keeps StartCheck from
// opening a second loop.
void InternetCheckerByUrl::CheckNetworkAvailabilityAgain() {
  if (_checkingIsAlive) {
    Print("Checking for Internet connection again with check rate = " + RateText(_currentCheckRate));
    secondsToNextCheck_ = _currentCheckRate;
  } else {
    checkInProgress_ = false;
  }
}

void InternetCheckerByUrl::OnUpdate() {
  if (!Math::GMath::NearlyEqual(_currentCheckRate, checkRatePub, 0.001f)) {
    _currentCheckRate = checkRatePub;
    Print("Current Internet Check Rate changed to " + RateText(_currentCheckRate));
  }
  if (secondsToNextCheck_ < 0.0f) return;
  secondsToNextCheck_ -= host::Engine::Current().Time().DeltaTime();
  if (secondsToNextCheck_ <= 0.0f) {
    // Cleared before the check, because an immediate offline report schedules the next wait inside
    // that call.
    secondsToNextCheck_ = -1.0f;
    CheckNetworkAvailability();
  }
}

void InternetCheckerByUrl::OnDestroy() {
  checkInProgress_ = false;
  secondsToNextCheck_ = -1.0f;
}

}  // namespace Morvane::Library::Networking
