#pragma once

#include "host/scene/component.h"
#include "host/scene/object_template.h"
#include "services/devtools/dev_inspector.h"

// The prototype platform spawner: lays copies of a platform along the built path.
class PlatSpawner : public host::Component {
 public:
  static constexpr int SpawnCount = 50;

  host::ObjectTemplate platform;
  float spawnDistance = 5;
  float increment = 5;

  // SpawnCount platforms, each `increment` further along the path than the one before,
  // as children of the spawner; stops, with a warning, where the path does not reach.
  void SpawnNewPlatform();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  DevInspector inspector_{"PlatSpawner"};
};
