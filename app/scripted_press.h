#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/scene/scene.h"

namespace app {

// A script's "press NAME": a tap at the centre of the named button, given only when a
// player could tap it there: the button is in sight and nothing covers its centre (a
// popup, another screen, or the screen behind a popup that has closed). Otherwise nothing
// is tapped and the reason is returned, so a script that presses what a player cannot
// fails instead of tapping whatever lies at that point.
std::optional<std::string> PressScriptedButton(host::Scene& scene, std::string_view name);

}  // namespace app
