/*
 * Drives the shadow sprite from signals and a single timer. InitShadow puts it at its tuned rest
 * and stores that offset, a park starts the timer, and OnUpdate moves the sprite between the
 * stored offset and the floor position until the timer runs out. The sprite is looked up anew at
 * each use, so no pointer to it is held between frames. Every listener added on creation is
 * removed on destruction with the same binding.
 */
#include "gameplay/reactions/char3d_effect_view.h"

#include "registry/pg_sig.h"
#include "gameplay/camera/effect3d_director.h"
#include "host/engine/engine.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/scene_object.h"
#include "navigation/juliet.h"

void Char3D_EffectView::OnCreate() {
  pgSIG::UI().Effect3dUnpdated.AddListener<&Char3D_EffectView::InitShadow>(this);
  pgSIG::Char().CharParked.AddListener<&Char3D_EffectView::OnParked>(this);
  pgSIG::GP().GameLost.AddListener<&Char3D_EffectView::OnLost>(this);
  Juliet::TransitionEvent().Add(host::Event<Transit>::Handler::Bind<&Char3D_EffectView::OnTransit>(this));
}

void Char3D_EffectView::OnDestroy() {
  pgSIG::UI().Effect3dUnpdated.RemoveListener<&Char3D_EffectView::InitShadow>(this);
  pgSIG::Char().CharParked.RemoveListener<&Char3D_EffectView::OnParked>(this);
  pgSIG::GP().GameLost.RemoveListener<&Char3D_EffectView::OnLost>(this);
  Juliet::TransitionEvent().Remove(host::Event<Transit>::Handler::Bind<&Char3D_EffectView::OnTransit>(this));
}

// Looks at direct children only, in order, and returns null when none carries a sprite.
host::Component* Char3D_EffectView::Shadow() const {
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    if (auto* sprite = Object().Child(i).GetComponent<host::SpriteRenderer>()) return sprite;
  }
  return nullptr;
}

host::SpriteRenderer* Char3D_EffectView::ShadowSprite() const {
  // The cast holds because Shadow only ever returns a SpriteRenderer or null.
  return static_cast<host::SpriteRenderer*>(Shadow());
}

bool Char3D_EffectView::ShadowOn() const {
  const host::Component* shadow = Shadow();
  return shadow != nullptr && shadow->Enabled();
}

void Char3D_EffectView::InitShadow() {
  auto* shadow = static_cast<host::SpriteRenderer*>(Shadow());
  if (shadow == nullptr) return;
  const Effect3D_Director& tuning = *Effect3D_Director::me();
  shadow->GetTransform().SetLocalPosition(host::Vec3(tuning.charShadowOffset.x, tuning.charShadowOffset.y, 0));
  // Stored for the bounce, which starts from this offset and returns to it; a later change of the
  // tuning reaches the bounce only through another InitShadow.
  charShadowOffsetTransform = tuning.charShadowOffset;
  shadow->SetEnabled(true);
  if (!tuning.overrideCharShadowAlpha) {
    shadow->SetColor(charShadowAlpha);
  } else {
    shadow->SetAlpha(tuning.charShadowAlpha);
  }
  // A negative time means no bounce is running, so this drops one under way and OnUpdate leaves
  // the sprite at rest.
  bounceElapsed_ = -1.0f;
}

// A park during a bounce restarts it from the top.
void Char3D_EffectView::OnParked(ParkingInfoTO) { bounceElapsed_ = 0.0f; }

void Char3D_EffectView::OnLost(GameOverType) {
  if (host::Component* shadow = Shadow()) shadow->SetEnabled(false);
}

void Char3D_EffectView::OnTransit(Transit transit) {
  // Coming back to home brings the shadow back after a loss has hidden it.
  if (transit.state == Transit::State::S5_InBetween && transit.next == IDUI::M::S1Home) InitShadow();
}

// The bounce: down under the character and fully dark, then back, each way half the time.
void Char3D_EffectView::OnUpdate() {
  if (bounceElapsed_ < 0.0f) return;
  auto* shadow = static_cast<host::SpriteRenderer*>(Shadow());
  if (shadow == nullptr) return;
  const Effect3D_Director& tuning = *Effect3D_Director::me();
  const float d = tuning.charShadowHitsFloorDuration * 0.5f;
  bounceElapsed_ += host::Engine::Current().Time().DeltaTime();
  const bool down = bounceElapsed_ < d;
  // With a full duration of 0.2, d is 0.1: at 0.05 the shadow is halfway down, at 0.15 halfway
  // back. A zero duration gives k = 1 without dividing, so the shadow goes straight to its rest.
  const float k = d > 0.0f ? std::min((down ? bounceElapsed_ : bounceElapsed_ - d) / d, 1.0f) : 1.0f;
  const host::Vec2 from = down ? charShadowOffsetTransform : charShadowOffsetTransformZero;
  const host::Vec2 to = down ? charShadowOffsetTransformZero : charShadowOffsetTransform;
  const float alphaFrom = down ? tuning.charShadowAlpha : tuning.charShadowHitsAlpha;
  const float alphaTo = down ? tuning.charShadowHitsAlpha : tuning.charShadowAlpha;
  shadow->GetTransform().SetLocalPosition(host::Vec3(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0));
  shadow->SetAlpha(alphaFrom + (alphaTo - alphaFrom) * k);
  // Ends only on the way back, after the final position and alpha have been written.
  if (!down && k >= 1.0f) bounceElapsed_ = -1.0f;
}
