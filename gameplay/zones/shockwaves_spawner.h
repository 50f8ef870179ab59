#pragma once

#include <cstdint>

#include "gameplay/zones/shockwave_tuning.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// The rings a zone sends out on a perfect streak: one every SpawnRate, each growing and
// fading over SingleWaveDuration. The rings are the sprites of this object's children,
// reused from park to park (scale 0 when idle); a series asks for at most as many rings
// as there are. The tuning is the scene's published one, fetched at start; the default
// look stands in while none is published.
class ShockwavesSpawner : public host::Component {
 public:
  static constexpr float SPAWN_RATE = 0.12f;
  static constexpr float SINGLE_WAVE_DURATION = 0.5f;
  const ShockwaveTuningValues& Tune() const;

  // Starts the series around a picture of visual scale (sizeX, sizeY); returns how long
  // it lasts.
  float SpawnWaves(int32_t wavesQuantity, float sizeX, float sizeY);
  void BreakAnimation();
  bool IsRunning() const { return elapsed_ >= 0.0f; }
  int32_t StartedWaves() const { return _waveIndex; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void UpdateRing(int32_t index, float age);

  host::Ref<ShockwaveTuning> tune_;
  int32_t waves_ = 0;
  int32_t _waveIndex = 0;
  float sx_ = 0.0f, sy_ = 0.0f;
  float elapsed_ = -1.0f;
};
