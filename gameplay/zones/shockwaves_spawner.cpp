#include "gameplay/zones/shockwaves_spawner.h"

#include <algorithm>

#include "core/keeper/keeper.h"
#include "host/engine/engine.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/scene_object.h"

void ShockwavesSpawner::OnStart() { tune_ = Morvane::Library::Keeper::Keeper::Get<ShockwaveTuning>(); }

const ShockwaveTuningValues& ShockwavesSpawner::Tune() const {
  static const ShockwaveTuningValues defaults;
  const ShockwaveTuning* tune = tune_.Get();
  return tune != nullptr ? *tune : defaults;
}

float ShockwavesSpawner::SpawnWaves(int32_t wavesQuantity, float sizeX, float sizeY) {
  BreakAnimation();
  waves_ = std::clamp(wavesQuantity, 0, static_cast<int32_t>(Object().ChildCount()));
  sx_ = sizeX * 1.1f;
  sy_ = sizeY * 1.1f;
  elapsed_ = 0.0f;
  _waveIndex = 0;
  return Tune().SingleWaveDuration + static_cast<float>(wavesQuantity) * Tune().SpawnRate;
}

void ShockwavesSpawner::BreakAnimation() {
  for (size_t i = 0; i < Object().ChildCount(); ++i) Object().Child(i).GetTransform().SetLocalScale(host::Vec3(0, 0, 0));
  elapsed_ = -1.0f;
  _waveIndex = 0;
}

// A ring's alpha starts lower the later it comes; its growth is larger the smaller the zone.
void ShockwavesSpawner::UpdateRing(int32_t index, float age) {
  const ShockwaveTuningValues& tune = Tune();
  host::SceneObject& ring = Object().Child(static_cast<size_t>(index));
  auto* sprite = ring.GetComponent<host::SpriteRenderer>();
  const float k = std::min(age / tune.SingleWaveDuration, 1.0f);
  const auto grown = [&tune](float v) {
    return (tune.MaxScaleWhenSmall + (tune.MaxScaleWhenBig - tune.MaxScaleWhenSmall) * v) * v;
  };
  ring.GetTransform().SetLocalScale(host::Vec3(sx_ + (grown(sx_) - sx_) * k, sy_ + (grown(sy_) - sy_) * k, 0));
  if (sprite != nullptr) {
    const float start = tune.StartingFade - static_cast<float>(index) * tune.FadeBetweenWave;
    const float f = std::min(age / tune.WaveFadeTime, 1.0f);
    sprite->SetAlpha(std::max(0.0f, start + (tune.WaveEndFade - start) * f));
  }
  if (age >= tune.SingleWaveDuration) {
    ring.GetTransform().SetLocalScale(host::Vec3(0, 0, 0));
    if (sprite != nullptr) sprite->SetAlpha(1.0f);
  }
}

void ShockwavesSpawner::OnUpdate() {
  if (elapsed_ < 0.0f) return;
  elapsed_ += host::Engine::Current().Time().DeltaTime();
  const ShockwaveTuningValues& tune = Tune();
  bool anyAlive = false;
  for (int32_t i = 0; i < waves_; ++i) {
    const float age = elapsed_ - static_cast<float>(i) * tune.SpawnRate;
    if (age < 0.0f) {
      anyAlive = true;
      continue;
    }
    _waveIndex = std::max(_waveIndex, i + 1);
    if (age <= tune.SingleWaveDuration) anyAlive = true;
    UpdateRing(i, age);
  }
  if (!anyAlive) {
    elapsed_ = -1.0f;
    _waveIndex = 0;
  }
}
