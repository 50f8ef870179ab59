#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// The channels of the game's diagnostic logger, in their settings order.
#define VEMTO_JLOG_CHANNELS(X) \
  X(Sogan)                     \
  X(IAP)                       \
  X(Waller)                    \
  X(D)                         \
  X(Transition)                \
  X(Share)                     \
  X(Tutorial)                  \
  X(Gacha)                     \
  X(Timer)                     \
  X(Ads)                       \
  X(Tracy)                     \
  X(TracyTrig)                 \
  X(Path)                      \
  X(SocialUNL)                 \
  X(Cloud)                     \
  X(Bug)                       \
  X(Notification)              \
  X(G)                         \
  X(AdsIntersto)               \
  X(DailyChain)                \
  X(Quests)

// Which logger channels write, under the master switch ActiveLog. Loaded from the
// settings resource "JLogSettings" (a JSON object of booleans named like the fields); a
// flag the resource does not name is off.
struct JLogSettings {
  bool ActiveLog = false;
#define VEMTO_JLOG_FLAG(name) bool name = false;
  VEMTO_JLOG_CHANNELS(VEMTO_JLOG_FLAG)
#undef VEMTO_JLOG_FLAG

  static constexpr std::string_view ResourceName = "JLogSettings";

  static JLogSettings FromJson(const nlohmann::json& json);
  // The settings resource, or nothing (with a warning) when it is missing or unreadable.
  static std::optional<JLogSettings> Load();
};
