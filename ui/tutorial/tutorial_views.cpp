/*
 * Shows the lessons and reports back when their animations are over. TutorialView answers the on
 * and off signals by starting a wall and triggering a slide; the clip's events, or a direct call
 * when there is no animator, lead to the methods that end that wall. Between entry and exit,
 * OnUpdate blinks the fingerprint. The text and count views only listen for signals, the trigger
 * view sends the one that opens a lesson, and the button starts a new game with the tutorial
 * switched on.
 */
#include "ui/tutorial/tutorial_views.h"

#include <string>

#include "registry/pg_sig.h"
#include "foundation/waller/waller.h"
#include "host/engine/engine.h"
#include "host/loc/localization.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "navigation/juliet.h"
#include "ui/tutorial/pasr_easing.h"
#include "navigation/models/tutorial_model.h"

using Morvane::Library::Waller;

void TutorialView::OnCreate() {
  _animator = GetComponent<host::ClipAnimator>();
  if (fingerPrint != nullptr) fingerSprite = fingerPrint->GetComponent<host::SpriteRenderer>();
  // The sprite's own red, green and blue are kept in both cached colours, so only alpha differs
  // between hidden and dimmest. White stands in when there is no sprite.
  const host::Color start = fingerSprite != nullptr ? fingerSprite->GetColor() : host::Color(1, 1, 1, 1);
  alphaZeroSpriteFingerCached = host::Color(start.r, start.g, start.b, 0);
  minAlphaFingerSpriteCached = host::Color(start.r, start.g, start.b, minAlpha);
  pgSIG::UI().ToggleOnTutorialUI.AddListener<&TutorialView::OnToggleOn>(this);
  pgSIG::UI().ToggleOffTutorialUI.AddListener<&TutorialView::OnToggleOff>(this);
}

void TutorialView::OnDestroy() {
  pgSIG::UI().ToggleOnTutorialUI.RemoveListener<&TutorialView::OnToggleOn>(this);
  pgSIG::UI().ToggleOffTutorialUI.RemoveListener<&TutorialView::OnToggleOff>(this);
  _fade.Kill();
}

void TutorialView::OnToggleOn(TutorialState) {
  // The wall goes up before the animator check because the shortcut below ends it straight away,
  // and an end needs a start before it.
  Waller::AnimationStarted(EnteringWall);
  // Without its animation the curtain is simply in, so the lesson does not wait for ever.
  if (_animator == nullptr) return OnCourtainEnteredInScene();
  _animator->SetTrigger("EnterInSceneTrigger");
}

void TutorialView::OnToggleOff() {
  Waller::AnimationStarted(LeavingWall);
  if (_animator == nullptr) return OnCourtainExitFromScene();
  _animator->SetTrigger("ExitFromSceneTrigger");
}

// The names must match the events in the animation clips letter for letter, spelling included;
// other names are ignored, and the wall would then stay up.
void TutorialView::OnAnimationEvent(std::string_view operation) {
  if (operation == "OnCourtainEnteredInScene") {
    OnCourtainEnteredInScene();
  } else if (operation == "OnCourtainExitFromScene") {
    OnCourtainExitFromScene();
  }
}

void TutorialView::SetFinger(host::Color color) {
  if (fingerSprite != nullptr) fingerSprite->SetColor(color);
}

void TutorialView::OnCourtainEnteredInScene() {
  Waller::AnimationEnded(EnteringWall);
  SetFinger(alphaZeroSpriteFingerCached);
  // Restarting the clock makes each lesson's blink begin at the start of its curve, from a hidden
  // fingerprint.
  ipsilon = 0;
  colorLerpActive = true;
}

void TutorialView::OnCourtainExitFromScene() {
  // Blinking stops first, since OnUpdate would otherwise overwrite the fading alpha every frame.
  colorLerpActive = false;
  ipsilon = 0;
  host::Engine* engine = host::Engine::TryCurrent();
  host::TweenService* tweens = engine != nullptr ? host::TweenService::TryOf(*engine) : nullptr;
  // The fade runs from whatever alpha the blink left down to 0. Without a sprite or tween service
  // it is skipped, and the delayed call below still finishes the exit.
  if (fingerSprite != nullptr && tweens != nullptr) {
    host::SpriteRenderer* sprite = fingerSprite.Get();
    _fade = tweens->Fade([sprite] { return sprite->GetColor(); }, [sprite](host::Color c) { sprite->SetColor(c); }, 0,
                         fadeOutFingerDur, sprite);
  }
  // A repeated exit replaces the pending end, so the delay counts from the latest one.
  _exitEnd.Kill();
  // The leaving wall outlasts the slide by the fade plus a small margin, 0.3 + 0.1 = 0.4 seconds
  // by default, so the next step begins with the fingerprint gone.
  _exitEnd = host::Scheduler::Current().After(
      fadeOutFingerDur + fadeOutFingerDurPillow,
      [this] {
        SetFinger(alphaZeroSpriteFingerCached);
        Waller::AnimationEnded(LeavingWall);
      },
      this);
}

void TutorialView::OnUpdate() {
  if (!colorLerpActive || fingerSprite == nullptr) return;
  ipsilon += host::Engine::Current().Time().DeltaTime();
  if (lerpAlphaInsteadOfColor) {
    const float v = PasrEasing::GetValue(ipsilon, pasrPauseA, pasrAttackA, pasrSustainA, pasrReleaseA);
    const host::Color current = fingerSprite->GetColor();
    // The curve value serves directly as alpha but never drops below minAlpha: with the default
    // 0.2, a value of 0.05 shows as 0.2 and 0.7 stays 0.7.
    SetFinger(v >= minAlpha ? host::Color(current.r, current.g, current.b, v) : minAlphaFingerSpriteCached);
  } else {
    // Here the curve value is the blend between the two colours. Both default to opaque white, so
    // the blink shows only once they are set apart.
    const float v = PasrEasing::GetValue(ipsilon, pasrPauseC, pasrAttackC, pasrSustainC, pasrReleaseC);
    SetFinger(host::Color::Lerp(ColorLearp1, ColorLearp2, v));
  }
}

void TutorialTextView::OnCreate() {
  if (_text == nullptr) _text = GetComponent<host::UIText>();
  pgSIG::UI().ToggleOnTutorialUI.AddListener<&TutorialTextView::OnToggleOn>(this);
}

void TutorialTextView::OnDestroy() { pgSIG::UI().ToggleOnTutorialUI.RemoveListener<&TutorialTextView::OnToggleOn>(this); }

void TutorialTextView::OnToggleOn(TutorialState state) {
  if (_text == nullptr) return;
  switch (state) {
    case TutorialState::Perfect: _text->SetText(host::Localization::Shared().Translate("Tutorial/Perfect")); break;
    case TutorialState::Cut: _text->SetText(host::Localization::Shared().Translate("Tutorial/Cut")); break;
    case TutorialState::Grow: _text->SetText(host::Localization::Shared().Translate("Tutorial/Grow")); break;
  }
}

void TutorialCountView::OnCreate() {
  if (_CountText == nullptr) _CountText = GetComponent<host::UIText>();
  pgSIG::UI().SetTutorialCount.AddListener<&TutorialCountView::OnCount>(this);
}

void TutorialCountView::OnDestroy() { pgSIG::UI().SetTutorialCount.RemoveListener<&TutorialCountView::OnCount>(this); }

void TutorialCountView::OnCount(int32_t current, int32_t total) {
  if (_CountText != nullptr) _CountText->SetText(std::to_string(current) + "/" + std::to_string(total));
}

void TutorialTriggerView::OnTriggerEnter2D() {
  // Further colliders can enter while the trigger is on its way out; without this check they would
  // open a second lesson.
  if (IsBeingDestroyed()) return;
  pgSIG::UI().TriggerNextTutorialStep.Fire();
  GetScene().Destroy(Object());
}

void ActivateTutorialButton::Handle() {
  // The model is switched on before the game is asked to start, because the manager reads it when
  // the character starts.
  if (TutorialModel* model = TutorialModel::me()) model->Activate();
  const host::LifeHandle life = Life();
  Juliet::ShowUnit(IDUI::M::S1Home, Transop{}.OnS9_NextHasBeenShown([this, life] {
    // Home may finish showing after this button is gone, so its life is checked before it is used
    // as the owner of the scheduled call.
    if (life.Alive()) host::Scheduler::Current().NextFrame([] { pgSIG::GP().GameToBeStarted.Fire(); }, this);
  }));
}
