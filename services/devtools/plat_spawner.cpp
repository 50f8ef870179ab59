#include "services/devtools/plat_spawner.h"

#include "gameplay/path/path_builder.h"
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
    const host::Vec3 point = path->GetPointAtDistance(spawnDistance);
    spawnDistance += increment;
    platform.Instantiate(GetScene(), point, host::Quat::Identity(), &Object());
  }
}
