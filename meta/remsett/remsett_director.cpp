/*
 * Loads a JSON settings document and merges its android values into the settings in force.
 * OnCreate reads the address and time-out, StartFromState chooses the source, and both the
 * download and the test text end in ProcessJson. That parses the whole document before
 * applyDeviceSettings copies the fields that pass their checks, so a failure before that point
 * leaves currentRemsetts as it was. While a request is open, OnUpdate drives the delivery of its
 * answer.
 */
#include "meta/remsett/remsett_director.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "foundation/settings/setting_values.h"
#include "host/log/log.h"
#include "host/net/http_client.h"
#include "host/net/url_parts.h"
#include "host/resources/resources.h"
#include "host/util/bounded_json.h"
#include "meta/remsett/number_text.h"
#include "meta/remsett/remsett_data_checker.h"

namespace {

using nlohmann::json;

constexpr const char* kCorrupted = "Json Corrupted, it will be ignored and default values will be used.";

// It has no showFirstAd, so that field keeps its default of 3; the rates 0.05 and 0.95 satisfy the
// sum check.
constexpr std::string_view kTestDocument =
    R"({"ios":{"interstitialFrequency":3,"rewardedFrequency":3,"overlapDelay":1,"rewardAmount":20,)"
    R"("coinsPack":[{"coins":80,"rate":0.05},{"coins":100,"rate":0.95}]},)"
    R"("android":{"interstitialFrequency":3,"rewardedFrequency":3,"overlapDelay":1,"rewardAmount":20,)"
    R"("coinsPack":[{"coins":80,"rate":0.05},{"coins":100,"rate":0.95}]}})";

// A document that does not have the expected shape is refused whole, like one that is
// not JSON at all.
class WrongShape : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A missing key leaves the default already in the target. A key that is present must be a JSON
// integer: 3.0 or a quoted "3" throws, which refuses the whole document.
void ReadInt(const json& device, const char* key, int32_t& into) {
  const auto found = device.find(key);
  if (found == device.end()) return;
  if (!found->is_number_integer()) throw WrongShape(std::string(key) + " is not a whole number");
  // Read as 64 bits first, so that 3000000000 is recognised as out of range instead of being
  // narrowed to a wrong number.
  const auto value = found->get<int64_t>();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw WrongShape(std::string(key) + " is out of range");
  }
  into = static_cast<int32_t>(value);
}

// A missing key reads as 0 and is left to the checker: a row without coins falls below the minimum
// and fails the pack, while one without a rate can pass if the other rates sum to 1.
float ReadNumber(const json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end()) return 0.0f;
  if (!found->is_number()) throw WrongShape(std::string("coinsPack.") + key + " is not a number");
  return found->get<float>();
}

CurrentRemsetts ReadDevice(const json& document, const char* name) {
  // Starts from the built-in defaults, not from the settings in force, so applying a document that
  // omits a key puts that key's default back.
  CurrentRemsetts device;
  const auto found = document.find(name);
  if (found == document.end()) return device;
  if (!found->is_object()) throw WrongShape(std::string(name) + " is not an object");
  ReadInt(*found, "interstitialFrequency", device.interstitialFrequency);
  ReadInt(*found, "rewardedFrequency", device.rewardedFrequency);
  ReadInt(*found, "overlapDelay", device.overlapDelay);
  ReadInt(*found, "rewardAmount", device.rewardAmount);
  ReadInt(*found, "showFirstAd", device.showFirstAd);
  if (const auto pack = found->find("coinsPack"); pack != found->end()) {
    if (!pack->is_array()) throw WrongShape("coinsPack is not an array");
    // The default rows must go first: they already sum to 1, so appending the document's rows
    // would bring a valid table to 2. An empty array leaves no rows, which the checker refuses.
    device.coinsPack.clear();
    for (const json& row : *pack) {
      if (!row.is_object()) throw WrongShape("a coinsPack row is not an object");
      device.coinsPack.push_back({ReadNumber(row, "coins"), ReadNumber(row, "rate")});
    }
  }
  return device;
}

}  // namespace

void RemsettDirector::OnCreate() {
  Singo<RemsettDirector>::OnCreate();
  // Set ahead of the early return, so the test document is available without a settings resource.
  localWithCoinsPack = std::string(kTestDocument);
  if (!host::Resources::Exists(SettingsResource)) return;
  if (const auto settings = host::Resources::LoadJson(SettingsResource); settings && settings->is_object()) {
    namespace Settings = Morvane::Library::Settings;
    urlJson = Settings::Text(*settings, SettingsResource, "urlJson").value_or(urlJson);
    requestTimeout = Settings::Milliseconds(*settings, SettingsResource, "requestTimeoutMilliseconds", MaxRequestTimeout)
                         .value_or(requestTimeout);
  }
}

void RemsettDirector::OnStart() { StartFromState(); }

void RemsettDirector::StartFromState() {
  // The first call wins. If StartFromState was called by hand, the later one from OnStart does
  // nothing, so jsonState must be set before the first call.
  if (started_) return;
  started_ = true;
  switch (jsonState) {
    case JsonState::DownloadRemoteJson:
      Download();
      break;
    case JsonState::UseTestJson:
      ProcessJson(localWithCoinsPack);
      break;
    case JsonState::UseLocalSettings:
      break;
  }
}

host::HttpClient& RemsettDirector::Http() { return http != nullptr ? *http : host::HttpClient::Shared(); }

void RemsettDirector::Download() {
  // Offline nothing would be sent, so the address is not even read: reading it loads the
  // network library, which an offline start-up is spared.
  if (Http().IsOffline()) {
    host::Log::Info("Remote ad settings not fetched (offline); the built-in settings stay.");
    return;
  }
  // The document steers what every video pays: it is only taken from a verified host,
  // except from this machine itself (a test or a developer's server).
  if (!host::IsHttpsOrLoopbackUrl(urlJson)) {
    host::Log::Warning("Remote ad settings: the address must use https; the built-in settings stay.");
    return;
  }
  host::HttpRequestOptions options;
  options.timeout = requestTimeout;
  options.maxBodyBytes = MaxDocumentBytes;
  // Set before the request goes out, so that an answer delivered during Get would clear the flag
  // and not have it set again afterwards.
  waiting_ = true;
  Http().Get(
      urlJson,
      [this, life = Life()](const host::HttpResponse& response) {
        // The answer may come after this component is gone, so life is asked before a member is
        // touched.
        if (!life.Alive()) return;
        waiting_ = false;
        // An answered request can still be an error page, so a status such as 404 is turned away
        // before its body is parsed.
        if (!response.Succeeded() || response.status < 200 || response.status >= 300) {
          host::Log::Info("Remote ad settings not fetched; the built-in settings stay.");
          return;
        }
        if (response.bytesDownloaded > MaxDocumentBytes) {
          host::Log::Warning("Remote ad settings: the document is too large and is ignored.");
          return;
        }
        ProcessJson(response.body);
      },
      options);
}

// Results are delivered on the main thread by the client's frame tick; while a request
// is open this component ticks it too, so the settings arrive even where no one else does.
void RemsettDirector::OnUpdate() {
  if (waiting_) Http().DeliverCompleted();
}

void RemsettDirector::ProcessJson(std::string_view text) {
  // Empty text ends here without a warning and without raising the event.
  if (text.empty()) return;
  std::string why;
  const std::optional<json> parsed = host::ParseBoundedJson(text, {MaxDocumentBytes}, &why);
  if (!parsed) {
    // The fixed text stands alone, as the other warning of this kind; the reason follows.
    host::Log::Warning(kCorrupted);
    host::Log::Warning("The remote settings document is " + why + ".");
    return;
  }
  try {
    const json& document = *parsed;
    if (!document.is_object()) throw WrongShape("the document is not an object");
    // Both objects are read before anything is kept, so a badly shaped ios field also refuses the
    // android values.
    RemsettData data{ReadDevice(document, "ios"), ReadDevice(document, "android")};
    // Keeps the document as parsed, including values that the checks below may refuse.
    dataFromServer = data;
    dataDeviceToApply = data.android;
    applyDeviceSettings();
    remSettsDowloaded_.Raise();
  } catch (const std::exception&) {
    host::Log::Warning(kCorrupted);
  }
}

// Each field is judged alone: a rewardedFrequency of 0 is refused while an interstitialFrequency
// of 5 from the same document is taken. The coin table is replaced whole or not at all, since its
// rates make sense only together.
void RemsettDirector::applyDeviceSettings() {
  const CurrentRemsetts& device = dataDeviceToApply;
  if (RemsettDataChecker::is_interstitialFrequency_OK(device.interstitialFrequency)) {
    currentRemsetts.interstitialFrequency = device.interstitialFrequency;
  }
  if (RemsettDataChecker::is_rewardedFrequency_OK(device.rewardedFrequency)) {
    currentRemsetts.rewardedFrequency = device.rewardedFrequency;
  }
  if (RemsettDataChecker::is_overlapDelay_OK(device.overlapDelay)) currentRemsetts.overlapDelay = device.overlapDelay;
  if (RemsettDataChecker::is_showFirstAd_OK(device.showFirstAd)) currentRemsetts.showFirstAd = device.showFirstAd;
  if (RemsettDataChecker::is_coinsPack_OK(device.coinsPack)) currentRemsetts.coinsPack = device.coinsPack;
}

// The text is built in a reused member, cleared first so that calls do not add up, and returned as
// a copy. The first default pack reads "(30, 0.15)".
std::string RemsettDirector::CurrentRemsett() {
  sb.clear();
  sb.reserve(300);
  sb += "Interstitial Frequency: " + std::to_string(currentRemsetts.interstitialFrequency) + "\n";
  sb += "Rewarded Frequency: " + std::to_string(currentRemsetts.rewardedFrequency) + "\n";
  sb += "Overlap delay: " + std::to_string(currentRemsetts.overlapDelay) + "\n";
  sb += "Coins packs: \n";
  for (const CoinPackRate& row : currentRemsetts.coinsPack) {
    sb += "Coins amount, coins rate = (" + NumberText(row.coins) + ", " + NumberText(row.rate) + ")\n";
  }
  return sb;
}
