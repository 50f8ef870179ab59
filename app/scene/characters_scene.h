#pragma once

#include "host/scene/scene.h"

namespace app::scene {

// The character screens on the canvas: home's entry to the selection screen, the
// selection screen with its strip, the gacha screen with its machine and panels, and
// the unlock and benefits popups. Built after the economy, whose coin counter the gacha
// screen shows.
void BuildCharacters(host::Scene& scene);

}  // namespace app::scene
