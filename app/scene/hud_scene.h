#pragma once

#include "host/scene/scene.h"

namespace app::scene {

// The gameplay HUD beside the score texts: the new-record celebration, the loss feedback,
// the tap-to-play blink and the speed read-out, world texts riding the main camera.
void BuildHud(host::Scene& scene);

}  // namespace app::scene
