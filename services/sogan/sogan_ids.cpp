/*
 * Reads the leaderboard id from the JSON settings on the first call and returns that same string
 * from then on.
 */
#include "services/sogan/sogan_ids.h"

#include <nlohmann/json.hpp>

#include "host/log/log.h"
#include "host/resources/resources.h"

const std::string& SoganIDs::LeaderBs::HighestScore() {
  static const std::string id = [] {
    const std::string fallback = "leaderboard_highest_score";
    const auto settings = host::Resources::LoadJson("settings/SoganIds");
    if (settings && settings->is_object()) {
      const auto it = settings->find("HighestScoreLeaderboard");
      // A missing key, a value that is not text and an empty text all fall through to the warning
      // and the fallback.
      if (it != settings->end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    }
    host::Log::Warning("settings/SoganIds has no \"HighestScoreLeaderboard\" text; using \"" + fallback + "\"");
    return fallback;
  }();
  return id;
}
