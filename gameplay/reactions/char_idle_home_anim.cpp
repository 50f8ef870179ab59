/*
 * Runs the idle animation while the character is at home and hands the body over to the game. Two
 * character signals start it through DORespiroAnim; hiding the home screen stops it through
 * StopIdling. Only when the game screen comes next does RestoreForGame bring the scale and shadow
 * back to rest. The animator and the shadow are both optional, and each step copes without them.
 */
#include "gameplay/reactions/char_idle_home_anim.h"

#include "registry/pg_sig.h"
#include "gameplay/camera/effect3d_director.h"
#include "gameplay/reactions/char3d_effect_view.h"
#include "gameplay/shared/scale_over.h"
#include "host/render/clip_animator.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "navigation/juliet.h"

void CharIdleHomeAnim::OnCreate() {
  pgSIG::Char().CharEnteredInHome.AddListener<&CharIdleHomeAnim::DORespiroAnim>(this);
  pgSIG::Char().NewCharSetted.AddListener<&CharIdleHomeAnim::DORespiroAnim>(this);
  Juliet::TransitionEvent().Add(host::Event<Transit>::Handler::Bind<&CharIdleHomeAnim::OnTransit>(this));
}

void CharIdleHomeAnim::OnDestroy() {
  pgSIG::Char().CharEnteredInHome.RemoveListener<&CharIdleHomeAnim::DORespiroAnim>(this);
  pgSIG::Char().NewCharSetted.RemoveListener<&CharIdleHomeAnim::DORespiroAnim>(this);
  Juliet::TransitionEvent().Remove(host::Event<Transit>::Handler::Bind<&CharIdleHomeAnim::OnTransit>(this));
}

host::ClipAnimator* CharIdleHomeAnim::Animator() const { return GetComponent<host::ClipAnimator>(); }

Char3D_EffectView* CharIdleHomeAnim::EffectView() const {
  // CHAR_BODY_FIXON is used as a child index, so the count is checked before the child is fetched.
  if (Object().ChildCount() <= static_cast<size_t>(CHAR_BODY_FIXON)) return nullptr;
  return Object().Child(CHAR_BODY_FIXON).GetComponent<Char3D_EffectView>();
}

void CharIdleHomeAnim::EnableAnimator() {
  if (host::ClipAnimator* animator = Animator()) animator->SetEnabled(true);
}

void CharIdleHomeAnim::DisableAnimator() {
  if (host::ClipAnimator* animator = Animator()) animator->SetEnabled(false);
}

void CharIdleHomeAnim::DORespiroAnim() {
  host::ClipAnimator* animator = Animator();
  if (animator == nullptr) return;
  // Undoes what StopIdling left behind: it had raised this flag and switched the animator off, so
  // both must be reversed before idling is set.
  animator->SetBool(FORCE_DISABLE, false);
  EnableAnimator();
  animator->SetBool(IDLING, true);
}

void CharIdleHomeAnim::StopIdling() {
  DisableAnimator();
  // The lookup must still find the animator after it was disabled, so that both flags are ready
  // for the next start.
  if (host::ClipAnimator* animator = Animator()) {
    animator->SetBool(IDLING, false);
    animator->SetBool(FORCE_DISABLE, true);
  }
}

// The breathing may have stopped mid-breath: the game starts from the character's rest.
void CharIdleHomeAnim::RestoreForGame() {
  const Effect3D_Director& tuning = *Effect3D_Director::me();
  const float duration = tuning.charIdleOutSpeed;
  // Begun before the shadow is looked up, so a character without one still returns to full scale.
  ScaleOver(GetTransform(), host::Vec3(1, 1, 1), duration);
  const Char3D_EffectView* view = EffectView();
  host::SpriteRenderer* shadow = view != nullptr ? view->ShadowSprite() : nullptr;
  if (shadow == nullptr) return;
  // Takes x and y from the tuning but keeps the shadow's own z, so its depth stays as it was.
  const host::Vec3 rest(tuning.charShadowOffset.x, tuning.charShadowOffset.y, shadow->GetTransform().LocalPosition().z);
  host::TweenService* tweens = ActiveTweens();
  // With no tween service or no time to spend, the shadow takes its final place and alpha at once.
  if (tweens == nullptr || duration <= 0.0f) {
    shadow->GetTransform().SetLocalPosition(rest);
    shadow->SetAlpha(tuning.platShadowAlphaDEF);
    return;
  }
  tweens->LocalMove(shadow->GetTransform(), rest, duration);
  tweens->Fade([shadow] { return shadow->GetColor(); }, [shadow](host::Color c) { shadow->SetColor(c); },
               tuning.platShadowAlphaDEF, duration, shadow);
}

// A popup over home raises no such step, so the idling goes on under it.
void CharIdleHomeAnim::OnTransit(Transit transit) {
  // Waits until home has been hidden, so the character isn't seen to freeze while the screen is
  // still leaving.
  if (transit.state != Transit::State::S2_CurrentHasBeenHided || transit.current != IDUI::M::S1Home) return;
  StopIdling();
  // Comes after StopIdling, so that the animator is off before the tweens take over the body. Any
  // other next screen leaves the pose as it stopped.
  if (transit.next == IDUI::M::S2GP) RestoreForGame();
}
