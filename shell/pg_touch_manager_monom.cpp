/*
 * Keeps the enabled flag of an input dispatcher in step with a toggle, the navigation transitions
 * and the first arrival home. All three end in ToggleMe, which records the state and applies it to
 * the dispatcher. None has priority over the others, so the latest call decides.
 */
#include "shell/pg_touch_manager_monom.h"

#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "host/ui/input_dispatcher.h"
#include "navigation/juliet.h"

namespace {

using Morvane::Library::ToggleSystem::Toggler;
using StepListener = host::Delegate<void(Transit)>;

}  // namespace

void PGTouchManagerMonom::OnCreate() {
  Toggler::SubscribeToggle<&PGTouchManagerMonom::ToggleMe>(IDToggles::T01_TOUCH, this);
  Juliet::TransitionEvent().Add(StepListener::Bind<&PGTouchManagerMonom::disableOnTransUnit>(this));
}

void PGTouchManagerMonom::OnStart() {
  ToggleMe(ToggleState::Off);
  pgSIG::UI().HomeFirstEnter.AddListener<&PGTouchManagerMonom::onHomeVeryFirstEnter>(this);
}

void PGTouchManagerMonom::OnDestroy() {
  Toggler::UnsubscribeToggle<&PGTouchManagerMonom::ToggleMe>(IDToggles::T01_TOUCH, this);
  Juliet::TransitionEvent().Remove(StepListener::Bind<&PGTouchManagerMonom::disableOnTransUnit>(this));
  // Needed for an object destroyed before the first arrival home; after that arrival the listener
  // has already removed itself.
  pgSIG::UI().HomeFirstEnter.RemoveListener<&PGTouchManagerMonom::onHomeVeryFirstEnter>(this);
}

void PGTouchManagerMonom::onHomeVeryFirstEnter() {
  pgSIG::UI().HomeFirstEnter.RemoveListener<&PGTouchManagerMonom::onHomeVeryFirstEnter>(this);
  ToggleMe(ToggleState::On);
}

bool PGTouchManagerMonom::isPopUp(IDUI next) {
  // A new popup that should leave input alone during its transition has to be added to this list.
  for (const IDUI& popup : {IDUI::Pop::AskForNotific, IDUI::Pop::Benefits, IDUI::Pop::Gift7D, IDUI::Pop::Langs,
                            IDUI::Pop::Quit, IDUI::Pop::Stats, IDUI::Pop::Stats_V2}) {
    if (next == popup) return true;
  }
  return false;
}

void PGTouchManagerMonom::disableOnTransUnit(Transit t) {
  // Only the destination is tested, so a change from a popup to a screen still switches input off
  // and on.
  if (isPopUp(t.next)) return;
  if (t.state == Transit::State::S90_TransStarted) {
    ToggleMe(ToggleState::Off);
  } else if (t.state == Transit::State::S99_TransEnded) {
    ToggleMe(ToggleState::On);
  }
}

void PGTouchManagerMonom::ToggleMe(ToggleState tState) {
  // Set even when no dispatcher is found, so it tells the requested state and not that of the
  // dispatcher.
  touchIsOn = tState == ToggleState::On;
  // A dispatcher that went away with its object is looked for again among our children.
  if (!eventSystem) eventSystem = GetComponentInChildren<host::InputDispatcher>();
  if (host::Component* dispatcher = eventSystem.Get()) dispatcher->SetEnabled(touchIsOn);
}
