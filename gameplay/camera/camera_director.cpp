/*
 * Animates the y offset that CameraFollower adds to its target. Screen transitions and the
 * PlayCharAnimPuff signal pick a slide, Begin records its ends and length, and OnUpdate advances
 * it frame by frame. There is one slide at a time, so a new one replaces the one that is running.
 * A separate countdown announces the character's arrival at home.
 */
#include "gameplay/camera/camera_director.h"

#include <algorithm>

#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "gameplay/camera/camera_follower.h"
#include "gameplay/camera/home_enter_timing.h"
#include "gameplay/shared/guarded_fire.h"
#include "host/engine/engine.h"
#include "navigation/juliet.h"

void CameraDirector::OnCreate() {
  Singo<CameraDirector>::OnCreate();
  // The base class may have marked this instance for destruction, and such an instance must not
  // subscribe.
  if (IsBeingDestroyed()) return;
  pgSIG::GP().PlayCharAnimPuff.AddListener<&CameraDirector::SetCameraForLose>(this);
  Juliet::TransitionEvent().Add(host::Event<Transit>::Handler::Bind<&CameraDirector::OnTransit>(this));
}

void CameraDirector::OnDestroy() {
  pgSIG::GP().PlayCharAnimPuff.RemoveListener<&CameraDirector::SetCameraForLose>(this);
  Juliet::TransitionEvent().Remove(host::Event<Transit>::Handler::Bind<&CameraDirector::OnTransit>(this));
}

void CameraDirector::OnTransit(Transit transit) {
  if (transit.state == Transit::State::S8_NextWillBeShown && transit.next == IDUI::M::S1Home) SetCameraForHome();
  if (transit.state == Transit::State::S1_CurrentWillBeHided && transit.current == IDUI::M::S1Home &&
      transit.next == IDUI::M::S2GP) {
    SetCameraForGp();
  }
}

float CameraDirector::OffsetY() const {
  const CameraFollower* follower = CameraFollower::Istance();
  return follower != nullptr ? follower->offset.y : 0.0f;
}

void CameraDirector::SetOffsetY(float y) {
  if (CameraFollower* follower = CameraFollower::Istance()) follower->offset.y = y;
}

void CameraDirector::Begin(Kind kind, float from, float to, float duration) {
  kind_ = kind;
  from_ = from;
  to_ = to;
  duration_ = duration;
  elapsed_ = 0.0f;
}

void CameraDirector::SetCameraForHome() {
  // Home jumps to its start offset at once, while the other two slides start from the current
  // offset and so take over a running slide without a jump.
  SetOffsetY(yStartOffsetForHome);
  Begin(Kind::Home, yStartOffsetForHome, yEndOffsetForHome, transitionHomeTime);
  // The home screen says after which share of the slide the character counts as home.
  const IHomeEnterTiming* home = Morvane::Library::Keeper::Keeper::Get<IHomeEnterTiming>();
  const float perc = home != nullptr ? home->HomeEnterTimePerc() : 0.8f;
  // With the default 1.1 s slide and a share of 0.8, the arrival is announced after 0.88 s.
  homeEnterIn_ = transitionHomeTime * perc;
}

// A game that starts before the character has counted as home withdraws that arrival:
// announced during play it would wake the home screen's buttons and the idle animation.
void CameraDirector::SetCameraForGp() {
  homeEnterIn_ = -1.0f;
  Begin(Kind::Gameplay, OffsetY(), yOffsetForGP, transitionGPTime);
}

void CameraDirector::SetCameraForLose() { Begin(Kind::Lose, OffsetY(), yOffsetForLose, transitionLoseTime); }

void CameraDirector::OnUpdate() {
  const float dt = host::Engine::Current().Time().DeltaTime();
  // The countdown runs before the check for an idle slide, so it does not depend on the slide
  // still running.
  if (homeEnterIn_ >= 0.0f) {
    homeEnterIn_ -= dt;
    if (homeEnterIn_ <= 0.0f) {
      // Cleared before the signal fires, so a listener that starts a new home slide keeps its new
      // countdown.
      homeEnterIn_ = -1.0f;
      GuardedFire(pgSIG::Char().CharEnteredInHome);
    }
  }
  if (kind_ == Kind::None) return;
  elapsed_ += dt;
  // Clamped so that a long frame cannot overshoot; a duration of zero or less finishes in this
  // frame.
  const float t = duration_ > 0.0f ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
  float shape = 0.0f;
  switch (kind_) {
    // Home and gameplay pass the time through the default ease and then their curve; the lose
    // slide uses its ease alone.
    case Kind::Home: shape = homeCurve.Evaluate(host::EaseValue(host::kDefaultEase, t)); break;
    case Kind::Gameplay: shape = gpCurve.Evaluate(host::EaseValue(host::kDefaultEase, t)); break;
    case Kind::Lose: shape = host::EaseValue(loseEase, t); break;
    case Kind::None: break;
  }
  SetOffsetY(from_ + (to_ - from_) * shape);
  if (t >= 1.0f) kind_ = Kind::None;
}
