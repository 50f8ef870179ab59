#pragma once

#include <cstdint>

#include "host/scene/component.h"

// The rings a zone sends out on a perfect streak: one every SpawnRate, each growing and
// fading over SingleWaveDuration. The rings are the sprites of this object's children,
// reused from park to park (scale 0 when idle); a series asks for at most as many rings
// as there are.
class ShockwavesSpawner : public host::Component {
 public:
  static constexpr float SPAWN_RATE = 0.12f;
  static constexpr float SINGLE_WAVE_DURATION = 0.5f;
  float StartingFade = 0.8f;
  float FadeBetweenWave = 0.125f;
  float WaveEndFade = 0.15f;
  float WaveFadeTime = 0.5f;
  float MaxScaleWhenBig = 2.0f;
  float MaxScaleWhenSmall = 3.4f;

  // Starts the series around a picture of visual scale (sizeX, sizeY); returns how long
  // it lasts.
  float SpawnWaves(int32_t wavesQuantity, float sizeX, float sizeY);
  void BreakAnimation();
  bool IsRunning() const { return elapsed_ >= 0.0f; }
  int32_t StartedWaves() const { return _waveIndex; }

 protected:
  void OnUpdate() override;

 private:
  void UpdateRing(int32_t index, float age);

  int32_t waves_ = 0;
  int32_t _waveIndex = 0;
  float sx_ = 0.0f, sy_ = 0.0f;
  float elapsed_ = -1.0f;
};
