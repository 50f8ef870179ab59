/*
 * Runs the pause panel from its entry to the countdown that leads out of it. The resume tap logs
 * and fires GameResumed; it does not hide the panel itself. Show brings in the backdrop, the panel
 * and touch input, while Hide takes the panel away first and leaves the backdrop up until
 * OnAnimComplete.
 */
#include "ui/screens/pause_screen_unit.h"

#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "navigation/juliet.h"
#include "navigation/units/button_tap_log.h"

using Morvane::Library::ToggleSystem::ToggleState;
using Morvane::Library::ToggleSystem::Toggler;

void PauseScreenUnit::OnCreate() {
  CommonScreenUnit::OnCreate();
  BindButtonTaps();
}

void PauseScreenUnit::OnDestroy() {
  if (CommonButtonView* button = ResumeButton.Get()) {
    button->Tapped().Remove(host::Delegate<void()>::Bind<&PauseScreenUnit::ResumeButtonView>(this));
  }
  CommonScreenUnit::OnDestroy();
}

void PauseScreenUnit::BindButtonTaps() {
  if (CommonButtonView* button = ResumeButton.Get()) {
    button->Tapped().Add(host::Delegate<void()>::Bind<&PauseScreenUnit::ResumeButtonView>(this));
  }
}

void PauseScreenUnit::ResumeButtonView() {
  ButtonTapLog::Log("Pause:: Resume gameplay");
  pgSIG::GP().GameResumed.Fire();
}

void PauseScreenUnit::Show(const OnCompleted& onCompleted, Animode) {
  Juliet::Warmup(IDUI::Indies::Blackground, PauseSortingLayer, PauseSortingOrder);
  Juliet::EnterIndieUnit(IDUI::Indies::Blackground);
  VisuLocalScale1();
  EnableBridges();
  Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::On);
  onCompleted();
}

void PauseScreenUnit::Hide(const OnCompleted& onCompleted, Animode) {
  // Stored before the signal fires, so the completion is in place even if a listener ends the
  // countdown at once.
  onHideCompleted = onCompleted;
  DisableBridges();
  VisuLocalScale0();
  const host::LifeHandle life = Life();
  pgSIG::UI().DoCountDownAnim.Fire(
      [this, life] {
        if (life.Alive()) OnAnimComplete();
      },
      CountDownColor::White);
}

void PauseScreenUnit::OnAnimComplete() {
  Juliet::ExitIndieUnit(IDUI::Indies::Blackground);
  OnCompleted done = std::move(onHideCompleted);
  // Cleared before the call, so a countdown that reports twice completes the hide once.
  onHideCompleted = nullptr;
  if (done) done();
}
