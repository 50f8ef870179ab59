/*
 * Spawns pulsing circles at a steady rate and recycles them through a pool. The spawner builds the
 * pool on its first start; a repeating call then takes a circle, copies the settings onto it and
 * plays it. The circle runs its tweens as one sequence and hands itself to the completion
 * callback, which returns it to the pool. Stopping ends new spawns only, not circles already
 * playing.
 */
#include "ui/tutorial/tutorial_circles.h"

#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"

void TutorialCircleView::OnSpawned() { GetTransform().SetLocalPosition(host::Vec3::Zero()); }

void TutorialCircleView::PlayAnimation(std::function<void(TutorialCircleView&)> OnComplete) {
  if (_sprite == nullptr) {
    // Completion still runs without a sprite, so the circle goes back to its pool.
    if (OnComplete) OnComplete(*this);
    return;
  }
  host::SpriteRenderer* sprite = _sprite.Get();
  sprite->SetAlpha(SpawningInitialFade);
  GetTransform().SetLocalScale(host::Vec3(SpawningInitialScale, SpawningInitialScale, 0));
  host::TweenService& tweens = host::TweenService::Current();
  const auto get = [sprite] { return sprite->GetColor(); };
  const auto set = [sprite](host::Color c) { sprite->SetColor(c); };
  host::Sequence sequence = tweens.CreateSequence();
  // With the default times the fade-in takes 1 second, then shrinking and fading out share the
  // next one, 2 seconds in all.
  sequence.Append(tweens.Fade(get, set, SpawningFinalFade, SpawningFadeTime, sprite))
      .Append(tweens.Scale(GetTransform(), host::Vec3::Zero(), PopOutTime))
      .Join(tweens.Fade(get, set, PopOutFinalFade, PopOutTime, sprite));
  const host::LifeHandle life = Life();
  sequence.OnComplete([this, life, done = std::move(OnComplete)] {
    if (life.Alive() && done) done(*this);
  });
}

void TutorialCircleSpawner::StarSpawning() {
  if (!_gPool && CircleTemplate) _gPool = std::make_unique<Morvane::Library::GPool>(CircleTemplate, Object());
  isAlive = true;
  // Ends an earlier repeat, so starting twice does not double the rate.
  _spawning.Kill();
  _spawning = host::Scheduler::Current().Repeat({.firstDelay = 0, .interval = spawnRate},
                                                [this](int) { SpawnOne(); }, this);
}

void TutorialCircleSpawner::StopSpawning() {
  isAlive = false;
  _spawning.Kill();
}

void TutorialCircleSpawner::SpawnOne() {
  if (!_gPool) return;
  TutorialCircleView* circle = _gPool->Spawn<TutorialCircleView>();
  if (circle == nullptr) return;
  // Copied at each spawn, so changed settings also reach reused circles.
  circle->SpawningInitialScale = spawningInitialScale;
  circle->SpawningInitialFade = spawningInitialFade;
  circle->SpawningFinalFade = spawningFinalFade;
  circle->SpawningFadeTime = spawningFadeTime;
  circle->PopOutTime = popOutTime;
  circle->PopOutFinalFade = popOutFinalFade;
  Morvane::Library::GPool* pool = _gPool.get();
  circle->PlayAnimation([pool](TutorialCircleView& done) { pool->Despawn(done.Object()); });
}
