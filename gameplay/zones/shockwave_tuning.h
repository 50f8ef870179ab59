#pragma once

#include "host/scene/component.h"

// The look of the shockwave rings, shared by every zone's spawner.
struct ShockwaveTuningValues {
  float SpawnRate = 0.12f;  // seconds between two rings
  float StartingFade = 0.8f;
  float FadeBetweenWave = 0.125f;
  float WaveEndFade = 0.15f;
  float WaveFadeTime = 0.5f;
  float SingleWaveDuration = 0.5f;
  float WaveMaxScale = 2.0f;
  // Growth factors of a ring starting at size 1 and at size 0: small zones' rings grow more.
  float MaxScaleWhenBig = 2.0f;
  float MaxScaleWhenSmall = 3.4f;
};

// The scene's ring tuning, published in the keeper when created so the spawners under the
// pooled zones find it without a scene reference.
class ShockwaveTuning : public host::Component, public ShockwaveTuningValues {
 protected:
  void OnCreate() override;
};
