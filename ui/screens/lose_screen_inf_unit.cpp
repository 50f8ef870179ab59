/*
 * Slides a panel up frame by frame and decides when it enters by itself. Show starts the slide
 * from wherever the panel stands, OnUpdate advances it, and CompleteSlide puts it at its end and
 * reports completion. _slideElapsed doubles as the state: zero or more means a slide is running,
 * negative means none. Transition events schedule or cancel the delayed entry.
 */
#include "ui/screens/lose_screen_inf_unit.h"

#include <algorithm>

#include "core/keeper/keeper.h"
#include "host/engine/engine.h"
#include "host/math/vec3.h"
#include "navigation/juliet.h"

namespace {

float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }

bool EntersThroughItsOwnFlow(IDUI from) {
  return from == IDUI::M::S4Lose || from == IDUI::M::S2GP || from == IDUI::M::S8Gift || from == IDUI::M::S7Gacha;
}

}  // namespace

void LoseScreenInfUnit::OnCreate() {
  CommonScreenUnit::OnCreate();
  Morvane::Library::Keeper::Keeper::Push<LoseScreenInfUnit>(this);
  Morvane::Library::Keeper::Keeper::PushAs<ILosePanelTiming>(this);
  Juliet::TransitionEvent().Add(Juliet::TransitionHandler::Bind<&LoseScreenInfUnit::onTransUnit>(this));
}

void LoseScreenInfUnit::OnDestroy() {
  Juliet::TransitionEvent().Remove(Juliet::TransitionHandler::Bind<&LoseScreenInfUnit::onTransUnit>(this));
  CommonScreenUnit::OnDestroy();
}

void LoseScreenInfUnit::SetInitialState() { Juliet::ExitIndieUnit(IDUI::M::S4bLoseInf); }

void LoseScreenInfUnit::Show(const OnCompleted& onCompleted, Animode) {
  onShowCompleted = onCompleted;
  EnableBridges();
  CompleteSlide();
  _slideFromY = GetTransform().LocalPosition().y;
  _slideElapsed = 0;
  // With no duration the panel lands and completes within this call instead of at the next update.
  if (InDuration <= 0) CompleteSlide();
}

void LoseScreenInfUnit::Hide(const OnCompleted& onCompleted, Animode) {
  DisableBridges();
  // Ends a running slide first, so its show completion comes before the hide's and no later update
  // moves the hidden panel.
  CompleteSlide();
  GetTransform().SetLocalPosition(host::Vec3(hidedPos.x, hidedPos.y, 0));
  onCompleted();
}

void LoseScreenInfUnit::OnUpdate() {
  if (!IsSliding()) return;
  _slideElapsed += host::Engine::Current().Time().DeltaTime();
  if (_slideElapsed >= InDuration) {
    CompleteSlide();
    return;
  }
  host::Vec3 position = GetTransform().LocalPosition();
  // With the default positions and duration, 0.25 s into the slide OutQuad(0.5) is 0.75, so y is
  // -1200 + 440 * 0.75 = -870.
  position.y = _slideFromY + (YposShown - _slideFromY) * OutQuad(_slideElapsed / InDuration);
  GetTransform().SetLocalPosition(position);
}

void LoseScreenInfUnit::CompleteSlide() {
  if (!IsSliding()) return;
  // Reset before onShown, so a completion that checks for a slide finds none running.
  _slideElapsed = -1;
  host::Vec3 position = GetTransform().LocalPosition();
  position.y = YposShown;
  GetTransform().SetLocalPosition(position);
  onShown();
}

void LoseScreenInfUnit::onShown() {
  OnCompleted done = std::move(onShowCompleted);
  // Cleared before the call, so a completion that shows the panel again can store a new one
  // without losing it.
  onShowCompleted = nullptr;
  if (done) done();
}

void LoseScreenInfUnit::onTransUnit(Transit transit) {
  if (transit.state == Transit::State::S5_InBetween && transit.next == IDUI::M::S4Lose &&
      !EntersThroughItsOwnFlow(transit.current)) {
    // Replaces an entry still waiting, so at most one is pending.
    _enterLater.Kill();
    _enterLater = host::Scheduler::Current().After(
        std::max(OtherDealy4ShowMe, 0.0f), [] { Juliet::EnterIndieUnit(IDUI::M::S4bLoseInf); }, this);
  } else if (transit.state == Transit::State::S2_CurrentHasBeenHided && transit.current == IDUI::M::S4Lose) {
    // An entry still waiting would bring the panel over the screen that comes next.
    _enterLater.Kill();
    Juliet::ExitIndieUnit(IDUI::M::S4bLoseInf);
  }
}
