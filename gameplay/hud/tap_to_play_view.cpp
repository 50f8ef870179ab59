/*
 * Blinks the home screen's text by moving its alpha up and down in a straight-sided wave. PopIn
 * sets the delay and restarts the clock, OnUpdate turns the time into an alpha, and PopOut stops
 * the clock at alpha zero. Creation calls PopIn itself, so the first blink needs no transition.
 */
#include "gameplay/hud/tap_to_play_view.h"

#include <cmath>

#include "host/engine/engine.h"
#include "host/render/text_renderer.h"
#include "navigation/juliet.h"

void TapToPlayView::OnCreate() {
  PopIn();
  Juliet::TransitionEvent().Add(host::Event<Transit>::Handler::Bind<&TapToPlayView::OnTransit>(this));
}

void TapToPlayView::OnDestroy() {
  Juliet::TransitionEvent().Remove(host::Event<Transit>::Handler::Bind<&TapToPlayView::OnTransit>(this));
}

void TapToPlayView::SetAlpha(float alpha) {
  alpha_ = alpha;
  if (auto* text = GetComponentInChildren<host::TextRenderer>()) text->SetAlpha(alpha);
}

void TapToPlayView::PopIn() {
  // With the defaults the first call waits 0.1 + 1.0 = 1.1 seconds, later ones 0.1.
  startDelay_ = initialAlphaDelay + (firstEnterDone ? 0.0f : firstEnteringDelay);
  firstEnterDone = true;
  elapsed_ = 0.0f;
  running_ = true;
}

void TapToPlayView::PopOut() {
  SetAlpha(0.0f);
  running_ = false;
}

// Back and forth between the present alpha and the target, one way per alphaDuration.
void TapToPlayView::OnUpdate() {
  if (!running_) return;
  elapsed_ += host::Engine::Current().Time().DeltaTime();
  const float t = elapsed_ - startDelay_;
  // A duration of zero or less leaves the alpha as it is and keeps the division below from
  // failing.
  if (t < 0.0f || alphaDuration <= 0.0f) return;
  // The phase runs from 0 to 2, rising below 1 and falling after. At 1.8 seconds past the delay,
  // with 1.2 per way, it is 1.5 and the alpha is half the target.
  const float phase = std::fmod(t / alphaDuration, 2.0f);
  SetAlpha(targetAlpha * (phase < 1.0f ? phase : 2.0f - phase));
}

void TapToPlayView::OnTransit(Transit transit) {
  if (transit.state == Transit::State::S9_NextHasBeenShown && transit.next == IDUI::M::S1Home) PopIn();
  if (transit.state == Transit::State::S1_CurrentWillBeHided && transit.current == IDUI::M::S1Home) PopOut();
}
