/*
 * The puff signal starts two things at once: tweens that lift, spin and shrink the character's
 * graphic, and a clock in elapsed_ that OnUpdate advances. The clock alone fires the puff and
 * reports the end to the Waller. A negative elapsed_ means idle, so it is also the running flag
 * that OnDestroy reads.
 */
#include "gameplay/effects/char_lose_anim_view.h"

#include "characters/skins/character_skin_model.h"
#include "registry/pg_sig.h"
#include "foundation/sound/sound_managers.h"
#include "foundation/waller/waller.h"
#include "gameplay/character/char_model.h"
#include "host/engine/engine.h"
#include "host/render/particle_system.h"
#include "host/tween/tween_service.h"

using Morvane::Library::SoundSystem::Sounder;

void CharLoseAnimView::OnCreate() { pgSIG::GP().PlayCharAnimPuff.AddListener<&CharLoseAnimView::Animate>(this); }

void CharLoseAnimView::OnDestroy() {
  pgSIG::GP().PlayCharAnimPuff.RemoveListener<&CharLoseAnimView::Animate>(this);
  // A lose animation cut short still releases whoever waits for it.
  if (IsAnimating()) Morvane::Library::Waller::AnimationEnded(LossAnimationWall);
}

void CharLoseAnimView::Animate() {
  if (auto* puff = GetComponentInChildren<host::ParticleSystem>()) {
    const CharacterSkinModel* skin = CharacterSkinModel::me();
    if (skin != nullptr && skin->Colors() != nullptr) {
      host::Color edge = skin->Colors()->GetColor(SkinWorldColor::PlatformEdge);
      // Whatever alpha the skin gives its edge, the puff is drawn opaque.
      edge.a = 1.0f;
      puff->SetStartColor(edge);
    }
  }
  Sounder::Fx().Play(BurstSound);
  elapsed_ = 0.0f;
  puffed_ = false;

  SizerView* graphic = CharModel::me()->GraphicCharSizer();
  host::Engine* engine = host::Engine::TryCurrent();
  host::TweenService* tweens = engine != nullptr ? host::TweenService::TryOf(*engine) : nullptr;
  // The clock is already running here, so without a graphic or tweens the puff and the end of the
  // wait still come.
  if (graphic == nullptr || tweens == nullptr) return;
  host::Transform& t = graphic->GetTransform();
  tweens->LocalMoveAxis(t, host::Axis::Y, GetTransform().LocalPosition().y + charMoveDeltaY, duration);
  tweens->Rotate(t, host::Vec3(0, 0, rotation), duration, host::RotateMode::FullTurns).SetEase(rotationEase);
  tweens->Scale(t, 0.0f, duration).SetEase(scaleEase);
}

void CharLoseAnimView::OnUpdate() {
  if (elapsed_ < 0.0f) return;
  elapsed_ += host::Engine::Current().Time().DeltaTime();
  // With the defaults this is 1.0 * 0.8 = 0.8 s in; puffed_ keeps later frames from starting it
  // again.
  if (!puffed_ && elapsed_ >= duration * puffParticleStartDurationPerc) {
    puffed_ = true;
    Sounder::Fx().Play(PuffSound);
    if (auto* puff = GetComponentInChildren<host::ParticleSystem>()) puff->Play();
  }
  if (elapsed_ >= duration * durationMultipleEnd) {
    // Going idle before the call keeps OnDestroy from ending the same wait twice.
    elapsed_ = -1.0f;
    Morvane::Library::Waller::AnimationEnded(LossAnimationWall);
  }
}
