#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "characters/skins/char_skin_look.h"
#include "host/math/color.h"

namespace host {
class SceneObject;
}

// Builds a skin object from its authored data: the world colours, the background list,
// the effect colours, the palette and the character's look. Colours are "#rrggbb" or "#rrggbbaa" texts; a
// missing or unreadable colour keeps the component's default and is logged.
class SkinTemplate {
 public:
  SkinTemplate() = delete;
  static void Apply(const nlohmann::json& data, host::SceneObject& skin);
  // "#rrggbb" or "#rrggbbaa"; none for anything else.
  static std::optional<host::Color> ParseColor(const nlohmann::json& value);
  static SkinLook ReadLook(const nlohmann::json& data);
};
