/*
 * Moves the character strip and animates its elements. The content slides under a fixed selector,
 * and one measure, a slot's distance from it, decides which slot the strip snaps to, how large an
 * element is drawn and when its breathing stops. Touch edges control the snap, which waits for the
 * strip to slow down and then tweens the closest slot to the selector. A jump to the worn
 * character cancels that snap first. Buying a character runs its unlock animation, with the sizing
 * by distance switched off meanwhile.
 */
#include "characters/selection/selection_strip.h"

#include <cmath>

#include "characters/catalogue/char_bij.h"
#include "characters/catalogue/character_identifier.h"
#include "characters/schedule/delayed_calls.h"
#include "characters/selection/char_ui_view.h"
#include "characters/skins/character_skin_model.h"
#include "characters/unlock/unlock_chars_model.h"
#include "core/keeper/keeper.h"
#include "host/scene/live_targets.h"
#include "registry/pg_sig.h"
#include "foundation/math/gmath.h"
#include "foundation/sound/id_sounds.h"
#include "foundation/sound/sound_managers.h"
#include "host/engine/engine.h"
#include "host/input/input.h"
#include "host/log/log.h"
#include "host/render/particle_system.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/rect_transform.h"
#include "host/ui/scroll_view.h"
#include "navigation/juliet.h"

namespace {

using Morvane::Library::Keeper::Keeper;
using Morvane::Library::SoundSystem::Sounder;
using StepListener = host::Delegate<void(Transit)>;

float FrameTime() { return host::Engine::Current().Time().DeltaTime(); }

}  // namespace

float StripGeometry::SlotX(const host::RectTransform& slot) { return slot.AnchoredPosition().x; }

// Zero when the content stands at minus the slot's x: content at -300 and slot at 360 give 60.
float StripGeometry::DistanceToSelector(const host::RectTransform& content, const host::RectTransform& slot) {
  return std::fabs(content.AnchoredPosition().x + SlotX(slot));
}

// ---- Touch edges -----------------------------------------------------------------------

void TouchHelper::OnUpdate() {
  const host::Input* input = host::Input::TryCurrent();
  const bool touched = input != nullptr && input->AnyTouchHeld();
  // Listeners hear only the changes, not each held frame. Without an input object nothing counts
  // as touched, so a touch held at that moment ends with an up.
  if (touched == isTouching) return;
  isTouching = touched;
  if (touched) {
    onTouchDown_.Raise();
  } else {
    onTouchUp_.Raise();
  }
}

// ---- Snap ------------------------------------------------------------------------------

host::RectTransform* CharSelectionTouchUpHelper::content() const {
  return scrollRect != nullptr ? scrollRect->Content() : nullptr;
}

void CharSelectionTouchUpHelper::OnCreate() {
  Keeper::KeeperPush(this);
  touchHelper = GetComponent<TouchHelper>();
  if (touchHelper) {
    touchHelper->OnTouchDown().Add(host::Delegate<void()>::Bind<&CharSelectionTouchUpHelper::OnTouchDown>(this));
    touchHelper->OnTouchUp().Add(host::Delegate<void()>::Bind<&CharSelectionTouchUpHelper::OnTouchUp>(this));
  }
  if (scrollRect == nullptr) scrollRect = GetComponent<host::ScrollView>();
  // Remembered before a snap sets the rate to 0; the snap's completion and OnTouchDown both put
  // this value back.
  if (scrollRect != nullptr) defaultDecelerationRate = scrollRect->DecelerationRate();
  if (host::RectTransform* moved = content()) prevScrollPosition = moved->AnchoredPosition();
}

void CharSelectionTouchUpHelper::OnDestroy() {
  if (touchHelper) {
    touchHelper->OnTouchDown().Remove(host::Delegate<void()>::Bind<&CharSelectionTouchUpHelper::OnTouchDown>(this));
    touchHelper->OnTouchUp().Remove(host::Delegate<void()>::Bind<&CharSelectionTouchUpHelper::OnTouchUp>(this));
  }
  lerpTweener.Kill();
}

void CharSelectionTouchUpHelper::OnUpdate() {
  host::RectTransform* moved = content();
  if (moved == nullptr) return;
  const host::Vec2 now = moved->AnchoredPosition();
  const float dt = FrameTime();
  // A still strip or a frame without length counts as speed 0, which also avoids dividing by zero.
  // Otherwise 2 units in a frame of 0.02 s give 2 / 0.02 / 0.02 = 5000.
  if ((now - prevScrollPosition).Magnitude() <= 0.00001f || dt <= 0) {
    scrollSpeed = 0;
  } else {
    // Divided by the frame time twice, as the threshold was tuned for.
    scrollSpeed = (now - prevScrollPosition).Magnitude() / dt / dt;
    // Advanced only when motion was counted, so steps too small to count add up until they exceed
    // the limit.
    prevScrollPosition = now;
  }
  if (trigger && scrollSpeed < speedThreshold) {
    trigger = false;
    ScrollToClosest();
  }
}

// Null without content or slots. Of two slots equally far away the earlier in the list wins: with
// the content at -250, slots at 200 and 300 are both 50 off.
host::RectTransform* CharSelectionTouchUpHelper::GetClosestElement() const {
  host::RectTransform* moved = content();
  host::RectTransform* closest = nullptr;
  float best = 0;
  for (host::RectTransform* slot : host::LiveTargets(elementTransforms)) {
    if (moved == nullptr || slot == nullptr) continue;
    const float d = StripGeometry::DistanceToSelector(*moved, *slot);
    if (closest == nullptr || d < best) {
      closest = slot;
      best = d;
    }
  }
  return closest;
}

void CharSelectionTouchUpHelper::ScrollToClosest() {
  host::RectTransform* moved = content();
  host::RectTransform* closest = GetClosestElement();
  if (moved == nullptr || closest == nullptr) return;
  const float target = -StripGeometry::SlotX(*closest);
  // The scroll view's own glide has to end first, or it would move the content against the tween.
  scrollRect->SetDecelerationRate(0);
  scrollRect->StopMovement();
  // The callbacks hold checked references and a copy of the rate, not this, so they do nothing
  // once the content or the view is gone.
  host::Ref<host::RectTransform> ref = moved;
  host::Ref<host::ScrollView> view = scrollRect;
  const float restore = defaultDecelerationRate;
  lerpTweener = host::TweenService::Current()
                    .To([ref] { return ref ? ref->AnchoredPosition().x : 0.0f; },
                        [ref](float x) {
                          if (ref) ref->SetAnchoredPosition({x, ref->AnchoredPosition().y});
                        },
                        target, lerpTime, this)
                    .OnComplete([view, restore] {
                      if (view) view->SetDecelerationRate(restore);
                    });
}

// Gives the strip back to the finger: a waiting snap is dropped and a running one killed. The rate
// is restored here because a killed tween does not get to its completion.
void CharSelectionTouchUpHelper::OnTouchDown() {
  trigger = false;
  if (lerpTweener.IsPlaying()) {
    lerpTweener.Kill();
    if (scrollRect != nullptr) scrollRect->SetDecelerationRate(defaultDecelerationRate);
  }
}

// ---- Size by distance ------------------------------------------------------------------

float CharSelectionScrollScaler::ScaleAt(float distance) const {
  // Gives maxScale at the selector, falling to minScale at the threshold, where both branches
  // agree, so a passing element changes size without a jump.
  if (distance > selectionDistanceThreshold) return minScale;
  return Morvane::Library::Math::GMath::IntervalMapping(distance, 0, selectionDistanceThreshold, maxScale, minScale);
}

void CharSelectionScrollScaler::OnLateUpdate() {
  auto* slot = GetComponent<host::RectTransform>();
  if (content == nullptr || slot == nullptr || charVisu == nullptr) return;
  const float s = ScaleAt(StripGeometry::DistanceToSelector(*content, *slot));
  charVisu->SetLocalScale({s, s, 0});
}

// ---- Jump to the worn character ----------------------------------------------------------

void ScrollToSelectedCharView::OnCreate() {
  pgSIG::UI().ScrollToSelectedChar.AddListener<&ScrollToSelectedCharView::ScrollToSelectedChar>(this);
  pgSIG::Char().ScrollToSelectedChar.AddListener<&ScrollToSelectedCharView::ScrollToSelectedChar>(this);
}

void ScrollToSelectedCharView::OnDestroy() {
  pgSIG::UI().ScrollToSelectedChar.RemoveListener<&ScrollToSelectedCharView::ScrollToSelectedChar>(this);
  pgSIG::Char().ScrollToSelectedChar.RemoveListener<&ScrollToSelectedCharView::ScrollToSelectedChar>(this);
}

// Fills the table once; slots that move later keep their old entry. If two elements carry the same
// character, the last one found wins.
void ScrollToSelectedCharView::grab() {
  std::vector<CharacterIdentifier*> identifiers;
  Object().GetComponentsInChildren(identifiers, false);
  for (CharacterIdentifier* identifier : identifiers) {
    // The slot is the content's child that holds the element, however deep it sits.
    host::SceneObject* slot = &identifier->Object();
    while (slot != nullptr && slot->Parent() != &Object()) slot = slot->Parent();
    if (slot == nullptr) continue;
    if (auto* rect = slot->GetComponent<host::RectTransform>()) {
      _scrollTable[identifier->GetIDCharacter()] = StripGeometry::SlotX(*rect);
    }
  }
  _grabbed = true;
}

void ScrollToSelectedCharView::ScrollToSelectedChar() {
  // The worn skin is read on the next frame, not when the signal comes. OnTouchDown is called as
  // if a finger had landed, so that a waiting or running snap cannot pull the strip off the
  // target.
  DelayedCalls::NextFrame(
      [this] {
        if (!_grabbed) grab();
        if (charSelectionTouchHelper != nullptr) charSelectionTouchHelper->OnTouchDown();
        ScrollTo(CharacterSkinModel::me()->CurrentSkin);
      },
      this);
}

void ScrollToSelectedCharView::ScrollTo(IDCharacter idChar) {
  if (!_grabbed) grab();
  auto* rect = GetComponent<host::RectTransform>();
  const auto found = _scrollTable.find(idChar);
  if (rect == nullptr || found == _scrollTable.end()) {
    host::Log::Warning("The strip holds no element for " + CharBij::IdText(idChar) + ".");
    return;
  }
  if (host::ScrollView* scroll = charSelectionTouchHelper != nullptr ? charSelectionTouchHelper->scrollRect.Get() : nullptr) {
    scroll->StopMovement();
  }
  rect->SetAnchoredPosition({-found->second, rect->AnchoredPosition().y});
}

// ---- Unlock animation --------------------------------------------------------------------

void CharLockerView::OnCreate() {
  Singo<CharLockerView>::OnCreate();
  pgSIG::Char().ChatBought.AddListener<&CharLockerView::UnlockChar>(this);
}

void CharLockerView::OnDestroy() { pgSIG::Char().ChatBought.RemoveListener<&CharLockerView::UnlockChar>(this); }

void CharLockerView::OnStart() {
  std::vector<CharUIView*> chars;
  Object().GetComponentsInChildren(chars, true);
  for (CharUIView* view : chars) {
    // The first element found for a character stays in the table; a later one is only reported,
    // and UnlockChar will not reach it.
    if (!charsIdToView.emplace(view->ID(), view).second) {
      host::Log::Error("The strip holds two elements for " + CharBij::IdText(view->ID()) + ".");
    }
  }
}

CharUIView* CharLockerView::ViewOf(IDCharacter id) const {
  const auto found = charsIdToView.find(id);
  return found != charsIdToView.end() ? found->second.Get() : nullptr;
}

// Schedules its steps together and lets their delays order them. Without an element for the
// character, the sound and confetti are dropped too.
void CharLockerView::UnlockChar(IDCharacter idCharacter) {
  CharUIView* view = ViewOf(idCharacter);
  if (view == nullptr) {
    host::Log::Warning("The strip holds no element for " + CharBij::IdText(idCharacter) + ".");
    return;
  }
  host::Ref<CharUIView> element = view;
  host::Ref<CharSelectionScrollScaler> scaler = view->Object().GetComponentInParent<CharSelectionScrollScaler>();
  if (scaler) scaler->SetEnabled(false);
  DelayedCalls::After(DelayForActivateSprite, [element] {
    if (element) element->SetLocked(false);
  }, this);
  DelayedCalls::After(DelayForSound, [] { Sounder::Fx().Play(IDSounds::GachaSounds::Bought_CHAR); }, this);
  host::Ref<host::ParticleSystem> confetti = ConfettiParticle;
  DelayedCalls::After(DelayForParticle, [confetti] {
    if (confetti) confetti->Play();
  }, this);
  host::TweenService::Current().PunchScale(view->Object().GetTransform(), {PunchVector.x, PunchVector.y, 0}, PunchDur,
                                           PunchVibratio, PunchElast);
  // Waits 0.1 s beyond the punch, so a PunchDur of 0.5 would give 0.6; enabled earlier, the scaler
  // would write its own scale during the punch.
  DelayedCalls::After(PunchDur + 0.1f, [scaler] {
    if (scaler) scaler->SetEnabled(true);
  }, this);
}

// ---- Breathing ---------------------------------------------------------------------------

void CharIdleSelectionScreenAnim::OnCreate() {
  if (auto* identifier = GetComponent<CharacterIdentifier>()) charId = identifier->GetIDCharacter();
  // Read before a breathing tween touches it, so that an interrupted breath does not become the
  // new rest size.
  restScale = Object().GetTransform().LocalScale();
  pgSIG::Char().CharSelected.AddListener<&CharIdleSelectionScreenAnim::OnChar>(this);
  pgSIG::Char().ChatBought.AddListener<&CharIdleSelectionScreenAnim::OnChar>(this);
  Juliet::TransitionEvent().Add(StepListener::Bind<&CharIdleSelectionScreenAnim::OnStep>(this));
}

void CharIdleSelectionScreenAnim::OnDestroy() {
  pgSIG::Char().CharSelected.RemoveListener<&CharIdleSelectionScreenAnim::OnChar>(this);
  pgSIG::Char().ChatBought.RemoveListener<&CharIdleSelectionScreenAnim::OnChar>(this);
  Juliet::TransitionEvent().Remove(StepListener::Bind<&CharIdleSelectionScreenAnim::OnStep>(this));
  scaleTween.Kill();
}

// The strip holds every character, and a tween for each would be walked every frame of
// the game; only the one breathing has its tween.
void CharIdleSelectionScreenAnim::StartBreathing() {
  scaleTween.Kill();
  // Back to rest first, since the endless yoyo swings between the size it starts from and
  // scaleTarget; begun in mid-breath it would keep a wrong turning point.
  Object().GetTransform().SetLocalScale(restScale);
  scaleTween = host::TweenService::Current()
                   .Scale(Object().GetTransform(), scaleTarget, scaleTime)
                   .SetEase(host::Ease::InSine)
                   .SetLoops(-1, host::LoopType::Yoyo);
}

void CharIdleSelectionScreenAnim::StopBreathing() {
  scaleTween.Kill();
  Object().GetTransform().SetLocalScale(restScale);
  // Also holds back a delayed start from OnChar that is still waiting.
  stop = true;
}

void CharIdleSelectionScreenAnim::OnChar(IDCharacter id) {
  // A locked character does not breathe when selected; ChatBought brings a second chance once the
  // model reports it open. While breathing, repeated signals change nothing.
  if (id != charId || !UnlockCharsModel::me()->IsCharOpen(id) || scaleTween.IsPlaying()) return;
  stop = false;
  DelayedCalls::After(initialDelay, [this] {
    if (!stop) StartBreathing();
  }, this);
}

void CharIdleSelectionScreenAnim::OnUpdate() {
  // Distance is checked only while breathing, so an element that left the selector during the
  // delay still starts and is stopped at a following update.
  if (!scaleTween.IsPlaying() || content == nullptr || slot == nullptr) return;
  if (StripGeometry::DistanceToSelector(*content, *slot) >= stopDistance) StopBreathing();
}

void CharIdleSelectionScreenAnim::OnStep(Transit transit) {
  if (transit.state != Transit::State::S1_CurrentWillBeHided || transit.current != IDUI::M::S6CharSel) return;
  // Paused, not ended through StopBreathing, so the picture is not reset to its rest size as the
  // screen leaves; the next StartBreathing kills this tween and begins from rest.
  scaleTween.Pause();
  stop = true;
}
