#pragma once

#include <string_view>

#include "gameplay/path/paths_holder.h"
#include "host/scene/scene.h"

namespace app::scene {

// Puts the pieces of one authored set (assets/paths/<set>.json) below the holder, one
// object per piece carrying its waypoints; the curve through them gives each length.
// A missing or malformed file, or a piece with fewer than two waypoints, is logged and
// leaves that piece out: the path builder skips a set that ends up empty.
// Returns how many pieces were placed.
int LoadPathPieces(host::Scene& scene, PathsHolder& holder, std::string_view set);

}  // namespace app::scene
