#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// How the desktop stand-ins of the phone's services behave, in one settings file,
// settings/StandIns (a --settings file can override it like any other). Every key may be
// left out; the defaults are a desktop with a network, a sign-in that succeeds and videos
// that are watched to the end:
//
//   "network":       {"online"}: false makes every stand-in and the connectivity check see
//                    no connection
//   "gameServices":  {"signInSucceeds", "signInError", "answerDelaySeconds", "cloudPath",
//                    "account", "displayName"}
//   "rewardedVideo": {"available", "videoSeconds", "gapSeconds", "outcome"}, the outcome
//                    one of "watched" (reward, then close), "rewardAfterClose" (close,
//                    then reward), "skipped" (closed without reward), "failed" (the show
//                    fails)
//   "push":          {"spoolFolder"}: where pushes are dropped as files; empty: "push" in
//                    the data folder
//   "notifications": {"grantedByPlatform"}: true (the default) makes the platform allow
//                    local notifications without asking, as a desktop does; false makes
//                    the game ask the player and keep the answer
//   "analytics":     {"rotateAtBytes"}: the size at which an analytics file is rotated
inline constexpr std::string_view kStandInSettingsResource = "settings/StandIns";

// The object under `section`, read afresh; empty when the file or the section is missing
// or is not an object (a warning says which).
nlohmann::json StandInSection(std::string_view section);

// A value of a section: `fallback` when the key is absent, and also, with a warning naming
// the key, when its value has another type.
bool StandInValue(const nlohmann::json& section, std::string_view sectionName, const char* key, bool fallback);
float StandInValue(const nlohmann::json& section, std::string_view sectionName, const char* key, float fallback);
std::string StandInValue(const nlohmann::json& section, std::string_view sectionName, const char* key,
                         const std::string& fallback);

// "network.online"; true unless the settings say otherwise.
bool StandInNetworkOnline();

// Reconfigures the shared desktop stand-ins (those the game uses unless another service
// is chosen) from the settings as they read now, e.g. after overrides were installed; the
// shared HTTP client goes offline with "network.online" false.
void ReloadStandInSettings();

}  // namespace platform
