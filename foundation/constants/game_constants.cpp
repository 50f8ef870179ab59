/*
 * Supplies the game's links, service ids, screenshot paths and the stored closing date. The links
 * and ids all come through Setting, which reads one JSON resource on first use and keeps it for
 * the rest of the run.
 */
#include "foundation/constants/game_constants.h"

#include <nlohmann/json.hpp>

#include "host/device/application.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/log/log.h"
#include "host/resources/resources.h"

void GameConstants::App::LoadDateAppClosed() {
  // Replaces whatever the field held, so code that needs the stored date must run after this call.
  DateWhenAppWasClosed =
      Morvane::Persistency::JData::LoadDateTime(PGKeys::xTimers::DateAppClosedDSKey, IMPOSSIBLE_DATE_4CLOSING_APP);
}

std::string GameConstants::App::GAME_SCREENSHOT_PATH() { return (host::Application::PersistentDataPath() / "Vemto_Score.png").string(); }
std::string GameConstants::App::PRIZE_SCREENSHOT_PATH() { return (host::Application::PersistentDataPath() / "Vemto_Prize.png").string(); }

std::string GameConstants::App::Setting(std::string_view name) {
  // When the resource cannot be loaded an empty object takes its place, so every lookup then ends
  // in the warning below and is not tried again.
  static const nlohmann::json settings = host::Resources::LoadJson("settings/GameLinks").value_or(nlohmann::json::object());
  const auto it = settings.find(name);
  if (it == settings.end() || !it->is_string()) {
    host::Log::Warning("GameConstants: the build setting '" + std::string(name) + "' is missing");
    // A missing or non-text setting gives an empty string and not an error, with a warning on
    // every call, so callers must be ready for an empty link or id.
    return {};
  }
  return it->get<std::string>();
}

std::string GameConstants::App::AppleSppStoreID() { return Setting("AppleSppStoreID"); }
std::string GameConstants::App::FACEBOOK_APP_CORVALIS_URL() { return Setting("FACEBOOK_APP_CORVALIS_URL"); }
std::string GameConstants::App::FACEBOOK_CORVALIS_URL() { return Setting("FACEBOOK_CORVALIS_URL"); }
std::string GameConstants::App::TWITTER_APP_CORVALIS_URL() { return Setting("TWITTER_APP_CORVALIS_URL"); }
std::string GameConstants::App::TWITTER_CORVALIS_URL() { return Setting("TWITTER_CORVALIS_URL"); }
std::string GameConstants::App::APP_DOWNLOAD_ONELINK_morvane() { return Setting("APP_DOWNLOAD_ONELINK_morvane"); }
std::string GameConstants::App::CREDITS_URL() { return Setting("CREDITS_URL"); }
std::string GameConstants::App::PUSH_SERVICE_APP_ID() { return Setting("PUSH_SERVICE_APP_ID"); }
// The key is looked up without the TBD prefix, at the same level as the others.
std::string GameConstants::App::TBD::APP_DOWNLOAD_LINK_corvalis() { return Setting("APP_DOWNLOAD_LINK_corvalis"); }
std::string GameConstants::App::TBD::IOS_STORE_URL() { return Setting("IOS_STORE_URL"); }
std::string GameConstants::App::TBD::ANDROID_STORE_URL() { return Setting("ANDROID_STORE_URL"); }
