#pragma once

#include <functional>
#include <memory>

#include "foundation/scene/gpool.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/schedule/scheduler.h"

// One pulsing circle: fades in at full size, then shrinks and fades out.
class TutorialCircleView : public host::Component, public Morvane::Library::IPoolable {
 public:
  float SpawningInitialScale = 1;
  float SpawningInitialFade = 0;
  float SpawningFinalFade = 1;
  float SpawningFadeTime = 1;
  float PopOutTime = 1;
  float PopOutFinalFade = 0;

  void PlayAnimation(std::function<void(TutorialCircleView&)> OnComplete);
  void OnSpawned() override;

 protected:
  void OnCreate() override { _sprite = GetComponent<host::SpriteRenderer>(); }

 private:
  host::Ref<host::SpriteRenderer> _sprite;
};

// Sends a new circle every spawnRate seconds while spawning is on; each circle goes
// back to the pool when its animation ends.
class TutorialCircleSpawner : public host::Component {
 public:
  float spawnRate = 2;
  float spawningInitialScale = 1;
  float spawningInitialFade = 0;
  float spawningFinalFade = 1;
  float spawningFadeTime = 1;
  float popOutTime = 1;
  float popOutFinalFade = 0;
  // Makes one circle under the given parent; the scene makes it from the "Circle" resource.
  Morvane::Library::GPool::Template CircleTemplate;

  void StarSpawning();
  void StopSpawning();
  bool IsSpawning() const { return isAlive; }

 private:
  void SpawnOne();

  bool isAlive = false;
  host::ScheduledCall _spawning;
  std::unique_ptr<Morvane::Library::GPool> _gPool;
};
