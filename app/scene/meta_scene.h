#pragma once

#include "host/scene/scene.h"
#include "host/scene/scene_object.h"

namespace app::scene {

// The economy's scene objects (remote settings, ads, the money character's rule, the skin
// loader, the coin counter and fountain) and the lose screen's offer rows. Runs after the
// gameplay and the screens exist: it finds the character and the lose screen by name.
void BuildMeta(host::Scene& scene);

// The offer rows under the row manager's object, one object per row with stable button
// names (RilsWatchVideoButton, RilsRateButton, RilsGetGiftButton, RilsGetPrizeButton).
void BuildRilsRows(host::Scene& scene, host::SceneObject& manager);

// The gift's double-coins offer row (button RilsDoubleCoinsButton) under `parent`.
host::SceneObject& BuildDoubleCoinsRow(host::Scene& scene, host::SceneObject& parent);

}  // namespace app::scene
