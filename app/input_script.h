#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/math/vec2.h"

namespace app {

// One line of an input script: at a game time, a tap at a canvas point, a press of the
// button on the scene object of that name, or the back key.
struct ScriptedInput {
  enum class Kind { Tap, PressButton, Back };
  float atSeconds = 0;
  Kind kind = Kind::Tap;
  host::Vec2 point{540, 960};  // canvas pixels, origin bottom-left
  std::string buttonName;
};

// Lines of "<seconds> tap [x y]", "<seconds> press <ObjectName>" or "<seconds> back";
// blank lines and lines starting with '#' are skipped. Sorted by time, stable.
// An unreadable line is an error naming its number.
std::variant<std::vector<ScriptedInput>, std::string> ParseInputScript(const std::string& text);
std::variant<std::vector<ScriptedInput>, std::string> LoadInputScript(const std::filesystem::path& file);

}  // namespace app
