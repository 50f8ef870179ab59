#include "services/devtools/plat_spawner.h"

#include <string>

#include "gameplay/path/path_builder.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/math/quat.h"
#include "host/scene/scene_object.h"

void PlatSpawner::OnCreate() { inspector_.Action("SpawnNewPlatform", [this] { SpawnNewPlatform(); }); }

void PlatSpawner::OnDestroy() { inspector_.Clear(); }

void PlatSpawner::SpawnNewPlatform() {
  PathBuilder* path = PathBuilder::isInScene() ? PathBuilder::me() : nullptr;
  if (path == nullptr || !platform.build) {
    host::Log::Warning("No path or no platform to spawn along it", Name());
    return;
  }
  for (int i = 0; i < SpawnCount; ++i) {
    host::Vec3 point;
    // Outside a game the path has no pieces to reach that far: a tool pressed at the
    // wrong moment says so rather than taking the game down.
    try {
      point = path->GetPointAtDistance(spawnDistance);
    } catch (const System::InvalidOperationException& error) {
      host::Log::Warning(std::string("The path does not reach the next platform: ") + error.what(), Name());
      return;
    }
    spawnDistance += increment;
    platform.Instantiate(GetScene(), point, host::Quat::Identity(), &Object());
  }
}
