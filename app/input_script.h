#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/math/vec2.h"

namespace app {

// One line of an input script: at a game time, a tap at a canvas point, a press of the
// button on the scene object of that name, the back key, a change of the application's
// lifecycle, the autopilot switched, a wait for a screen unit, or a developer entry.
struct ScriptedInput {
  enum class Kind { Tap, PressButton, Back, Pause, Resume, FocusLost, FocusGained, Autopilot, WaitForUnit, Debug };
  static constexpr float kDefaultWaitSeconds = 10.0f;

  float atSeconds = 0;
  Kind kind = Kind::Tap;
  host::Vec2 point{540, 960};  // canvas pixels of the 1080x1920 reference, origin bottom-left
  std::string name;            // the button's object (press), the awaited unit (wait), the entry (debug)
  bool on = false;             // autopilot
  float timeoutSeconds = kDefaultWaitSeconds;  // wait
  std::optional<std::string> value;            // debug: the value to give the entry, as written
};

// Lines of "<seconds> tap [x y]", "<seconds> press <ObjectName>", "<seconds> back",
// "<seconds> pause", "<seconds> resume", "<seconds> focus lost", "<seconds> focus gained",
// "<seconds> autopilot on|off", "<seconds> wait <UnitName> [<timeout seconds>]" or
// "<seconds> debug <EntryName>" (a developer entry run by name) or "<seconds> debug
// <ValueName> = <value>" (a developer value set, e.g. "5 debug CurrentCoins = 500"); blank
// lines and lines starting with '#' are skipped. Sorted by time, stable. An unreadable
// line is an error naming its number.
std::variant<std::vector<ScriptedInput>, std::string> ParseInputScript(const std::string& text);
std::variant<std::vector<ScriptedInput>, std::string> LoadInputScript(const std::filesystem::path& file);

}  // namespace app
