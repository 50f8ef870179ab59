#include "platform/stand_ins/stand_in_settings.h"

#include "host/log/log.h"
#include "host/net/http_client.h"
#include "host/resources/resources.h"
#include "platform/ads/desktop_rewarded_video_service.h"
#include "platform/game_services/desktop_game_services.h"
#include "platform/push/desktop_push_service.h"

namespace platform {
namespace {

constexpr const char* kLogContext = "StandIns";

void WrongType(std::string_view section, const char* key, const char* expected) {
  host::Log::Warning("Stand-in setting " + std::string(section) + "." + key + " is not " + expected +
                         "; its default is kept",
                     kLogContext);
}

}  // namespace

// The result is an object in every case, so the lookups in StandInValue need no check of their
// own. An empty one makes each of them return its fallback.
nlohmann::json StandInSection(std::string_view section) {
  if (!host::Resources::Exists(kStandInSettingsResource)) return nlohmann::json::object();
  const auto settings = host::Resources::LoadJson(kStandInSettingsResource);
  if (!settings || !settings->is_object()) return nlohmann::json::object();
  const auto found = settings->find(std::string(section));
  if (found == settings->end()) return nlohmann::json::object();
  if (!found->is_object()) {
    host::Log::Warning("Stand-in settings: \"" + std::string(section) + "\" is not an object; its defaults are kept",
                       kLogContext);
    return nlohmann::json::object();
  }
  return *found;
}

// The fallback's type picks the overload. A plain string literal would convert to bool and land
// here, so text needs a std::string; an int or double fits bool and float equally and does not
// compile.
bool StandInValue(const nlohmann::json& section, std::string_view sectionName, const char* key, bool fallback) {
  const auto found = section.find(key);
  if (found == section.end()) return fallback;
  if (!found->is_boolean()) {
    WrongType(sectionName, key, "true or false");
    return fallback;
  }
  return found->get<bool>();
}

float StandInValue(const nlohmann::json& section, std::string_view sectionName, const char* key, float fallback) {
  const auto found = section.find(key);
  if (found == section.end()) return fallback;
  // The type test must come first, as get<double>() throws on text. Whole numbers pass, so 3 is
  // read as 3.0, and 0 is allowed, but -0.5 gives the fallback.
  if (!found->is_number() || found->get<double>() < 0.0) {
    WrongType(sectionName, key, "a number of at least 0");
    return fallback;
  }
  return found->get<float>();
}

std::string StandInValue(const nlohmann::json& section, std::string_view sectionName, const char* key,
                         const std::string& fallback) {
  const auto found = section.find(key);
  if (found == section.end()) return fallback;
  if (!found->is_string()) {
    WrongType(sectionName, key, "a text");
    return fallback;
  }
  return found->get<std::string>();
}

// Counts as online unless the setting is present and false.
bool StandInNetworkOnline() { return StandInValue(StandInSection("network"), "network", "online", true); }

void ReloadStandInSettings() {
  DesktopRewardedVideoService::Shared().Configure() = DesktopRewardedVideoService::SettingsFromStandIns();
  DesktopGameServices::Shared().Configure(DesktopGameServices::SettingsFromStandIns());
  // A spool folder two runs can share, so a tester can drop pushes for a running game.
  if (auto* push = dynamic_cast<DesktopPushService*>(&PushService())) {
    // Built from defaults, so the poll interval, permission status and user id return to theirs as
    // well. An empty folder makes SpoolFolder() choose "push" in the data folder. Start fixes the
    // folder that is polled, so a new one takes effect there only if this runs first. Any other
    // chosen push service fails the cast and is left alone.
    DesktopPushService::Settings pushSettings;
    pushSettings.spoolFolder = StandInValue(StandInSection("push"), "push", "spoolFolder", std::string());
    push->Configure(pushSettings);
  }
  // The game's requests go through the shared client; offline, none leaves the machine.
  host::HttpClient::Shared().SetOffline(!StandInNetworkOnline());
}

}  // namespace platform
