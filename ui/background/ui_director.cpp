/*
 * Listens to screen changes and plays an exit sound when the options or character selection screen
 * is about to be hidden.
 */
#include "ui/background/ui_director.h"

#include "foundation/sound/id_sounds.h"
#include "foundation/sound/sound_managers.h"
#include "host/schedule/scheduler.h"
#include "navigation/juliet.h"

void UIDirector::OnCreate() {
  Singo<UIDirector>::OnCreate();
  Juliet::TransitionEvent().Add(Juliet::TransitionHandler::Bind<&UIDirector::onTransUnit>(this));
}

void UIDirector::OnDestroy() {
  Juliet::TransitionEvent().Remove(Juliet::TransitionHandler::Bind<&UIDirector::onTransUnit>(this));
}

void UIDirector::onTransUnit(Transit transit) {
  // Tests the screen being left, so the sound plays whatever screen comes next.
  if (transit.state == Transit::State::S1_CurrentWillBeHided &&
      (transit.current == IDUI::M::S5Options || transit.current == IDUI::M::S6CharSel)) {
    onBeforeExitOptionOrCharSel();
  }
}

void UIDirector::onBeforeExitOptionOrCharSel() {
  // The delay counts from the start of the exit, before the screen is hidden.
  host::Scheduler::Current().After(
      ExitSoundDelay,
      [] { Morvane::Library::SoundSystem::Sounder::Fx().Play(IDSounds::UISounds::OPTION_AND_SELECTION_EXIT); },
      this);
}
