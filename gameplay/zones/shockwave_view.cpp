/*
 * Animates one ring: Propagates sets the starting alpha and scale, Grow runs the scale and fade
 * tweens as one sequence, and Finish puts the ring away. pooled_, set by whichever Propagates ran
 * last, decides whether Finish returns the ring to the pool or hides it in place. A new Propagates
 * kills the running sequence first, so two animations don't drive the same transform.
 */
#include "gameplay/zones/shockwave_view.h"

#include "core/keeper/keeper.h"
#include "gameplay/shared/scale_over.h"
#include "gameplay/zones/parking_zone_pond.h"
#include "host/tween/tween_service.h"

void ShockwaveView::OnCreate() {
  if (!shockwaveSprite) shockwaveSprite = GetComponent<host::SpriteRenderer>();
  const host::Ref<ShockwaveView> self(this);
  // The tuning may be delivered later, so the callback holds a reference and checks that the view
  // still exists; until then Tune() gives the defaults.
  Morvane::Library::Keeper::Keeper::GetAsync<ShockwaveTuning>(
      [self](ShockwaveTuning* tune) {
        if (ShockwaveView* view = self.Get()) view->tune_ = tune;
      },
      Life());
}

void ShockwaveView::OnDestroy() { sequence_.Kill(); }

const ShockwaveTuningValues& ShockwaveView::Tune() const {
  static const ShockwaveTuningValues defaults;
  const ShockwaveTuning* tune = tune_.Get();
  return tune != nullptr ? *tune : defaults;
}

// With the defaults ring 0 starts at 0.8 and ring 3 at 0.425, while ring 7 would start at -0.075.
float ShockwaveView::StartAlpha(const ShockwaveTuningValues& tune, int32_t waveIndex) {
  return tune.StartingFade - static_cast<float>(waveIndex) * tune.FadeBetweenWave;
}

host::SpriteRenderer* ShockwaveView::Sprite() {
  if (!shockwaveSprite) shockwaveSprite = GetComponent<host::SpriteRenderer>();
  return shockwaveSprite.Get();
}

void ShockwaveView::Propagates(float sizeX, float sizeY, int32_t waveIndex) {
  sequence_.Kill();
  pooled_ = false;
  const ShockwaveTuningValues& tune = Tune();
  host::SpriteRenderer* sprite = Sprite();
  if (sprite != nullptr) {
    sprite->SetAlpha(StartAlpha(tune, waveIndex));
    const host::Color now = sprite->GetColor();
    // Saved with full alpha, since the sprite already carries this wave's starting alpha; between
    // uses the zero scale hides the ring, not its colour.
    color = host::Color{now.r, now.g, now.b, 1.0f};
  }
  host::Transform& ring = GetTransform();
  ring.SetLocalScale(host::Vec3(sizeX, sizeY, 0.0f));
  // Not clamped: a zone smaller than the full size gets a larger factor.
  const auto grown = [&tune](float v) { return (tune.MaxScaleWhenSmall + (tune.MaxScaleWhenBig - tune.MaxScaleWhenSmall) * v) * v; };
  // With the defaults a size of 1 ends at 2.0, twice its start, and a size of 0.5 ends at 1.35,
  // which is 2.7 times its start.
  maxScale = host::Vec3(grown(sizeX), grown(sizeY), 0.0f);

  Grow(ring, maxScale, tune, sprite);
}

void ShockwaveView::Propagates(host::Rect /*initialSize*/, int32_t waveIndex) {
  sequence_.Kill();
  pooled_ = true;
  const ShockwaveTuningValues& tune = Tune();
  host::SpriteRenderer* sprite = Sprite();
  if (sprite != nullptr) sprite->SetAlpha(StartAlpha(tune, waveIndex));
  host::Transform& ring = GetTransform();
  ring.SetLocalScale(host::Vec3(1.0f, 1.0f, 1.0f));

  Grow(ring, host::Vec3(tune.WaveMaxScale, tune.WaveMaxScale, 0.0f), tune, sprite);
}

// Both kinds of ring grow to their end scale while they fade, then finish.
void ShockwaveView::Grow(host::Transform& ring, host::Vec3 endScale, const ShockwaveTuningValues& tune,
                         host::SpriteRenderer* sprite) {
  host::TweenService* tweens = ActiveTweens();
  // Without a tween service the ring finishes at once, so a pooled one still gets back to the
  // pool.
  if (tweens == nullptr) {
    Finish();
    return;
  }
  sequence_ = tweens->CreateSequence();
  sequence_.Insert(0.0f, tweens->Scale(ring, endScale, tune.SingleWaveDuration));
  if (sprite != nullptr) {
    sequence_.Insert(0.0f, tweens->Fade([sprite] { return sprite->GetColor(); },
                                        [sprite](host::Color c) { sprite->SetColor(c); }, tune.WaveEndFade,
                                        tune.WaveFadeTime, sprite));
  }
  sequence_.SetLink(*this);
  sequence_.OnComplete([this] { Finish(); });
}

void ShockwaveView::Stop() {
  // An idle ring has already been finished; finishing it again would despawn a pooled ring twice.
  if (!sequence_.IsActive()) return;
  sequence_.Kill();
  Finish();
}

void ShockwaveView::Finish() {
  host::SpriteRenderer* sprite = Sprite();
  if (pooled_) {
    if (sprite != nullptr) sprite->SetAlpha(0.0f);
    if (ParkingZonePond* pond = ParkingZonePond::me()) pond->Despawn(Object());
    return;
  }
  if (sprite != nullptr) sprite->SetColor(color);
  GetTransform().SetLocalScale(host::Vec3(0.0f, 0.0f, 0.0f));
}
