/*
 * Fills the log switches from a JSON resource, using the same channel list that declares the
 * logging methods, so a channel's name is also its JSON key.
 */
#include "foundation/log/jlog_settings.h"

#include <nlohmann/json.hpp>

#include "host/resources/resources.h"

JLogSettings JLogSettings::FromJson(const nlohmann::json& json) {
  JLogSettings settings;
  const auto read = [&](std::string_view name, bool& flag) {
    const auto it = json.find(name);
    // Only a JSON true turns a flag on; 1 or "true" leaves it off, and the type test keeps get
    // from throwing.
    flag = it != json.end() && it->is_boolean() && it->get<bool>();
  };
  read("ActiveLog", settings.ActiveLog);
#define VEMTO_JLOG_READ(name) read(#name, settings.name);
  VEMTO_JLOG_CHANNELS(VEMTO_JLOG_READ)
#undef VEMTO_JLOG_READ
  return settings;
}

std::optional<JLogSettings> JLogSettings::Load() {
  const auto json = host::Resources::LoadJson("settings/" + std::string(ResourceName));
  if (!json || !json->is_object()) return std::nullopt;
  return FromJson(*json);
}
