#pragma once

#include "app/scene/game_scene.h"
#include "host/scene/scene.h"

namespace app::scene {

// The fronts of the phone's services: the game-services sign-in and score reports, the
// cloud snapshot, and their buttons on the lose screen. Runs after the screens and the
// economy exist: it finds the lose screen's panel by name.
void BuildServices(host::Scene& scene);

// Adds what the services did in this run to the summary.
void ReadServicesSummary(GameSummary& summary);

}  // namespace app::scene
