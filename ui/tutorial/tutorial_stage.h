#pragma once

#include <functional>
#include <optional>

#include "host/math/vec3.h"
#include "host/scene/scene_object.h"

// What a tutorial run needs of the game in play: the current parking zone, a trigger
// placed across the path, and the game-speed ramp held still while the lessons run.
// The scene wires these to the zone model, the resources and the speed director.
struct TutorialStage {
  struct ZoneSpan {
    float centreY = 0;
    float height = 0;
  };

  std::function<std::optional<ZoneSpan>()> CurrentZone;
  std::function<void(host::SceneObject& parent, host::Vec3 worldPosition)> CreateTrigger;
  std::function<void()> PauseGameSpeed;
  std::function<void()> ResumeGameSpeed;
};
