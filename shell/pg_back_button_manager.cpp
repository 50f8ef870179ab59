/*
 * Turns one back-key signal into an action chosen by the current navigation unit. Game and pause
 * fire opposite signals, the gift and gacha screens pass the key to handlers published in Keeper,
 * home adds the quit popup, and other units go back. The same component follows navigation
 * transitions and switches the back-button toggle with them.
 */
#include "shell/pg_back_button_manager.h"

#include "characters/gacha/gacha_screen_events.h"
#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "meta/gifts/free_gift_screen_events.h"
#include "navigation/juliet.h"

namespace {

using Morvane::Library::Keeper::Keeper;
using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;
using StepListener = host::Delegate<void(Transit)>;

}  // namespace

void PGBackButtonManager::OnCreate() {
  pgSIG::UI().BackButtonPressed.AddListener<&PGBackButtonManager::OnBackButtonPressed>(this);
  Juliet::TransitionEvent().Add(StepListener::Bind<&PGBackButtonManager::OnTransUnit>(this));
}

void PGBackButtonManager::OnDestroy() {
  pgSIG::UI().BackButtonPressed.RemoveListener<&PGBackButtonManager::OnBackButtonPressed>(this);
  Juliet::TransitionEvent().Remove(StepListener::Bind<&PGBackButtonManager::OnTransUnit>(this));
}

void PGBackButtonManager::OnBackButtonPressed() {
  // A press while navigation is busy is dropped, not queued, so it cannot act on a unit that is
  // being left.
  if (Juliet::IsAnyBusy()) return;
  const IDUI current = Juliet::CurrentUnitID();
  if (current == IDUI::M::S2GP) {
    pgSIG::GP().GamePaused.Fire();
  } else if (current == IDUI::M::S3Pause) {
    pgSIG::GP().GameResumed.Fire();
  } else if (current == IDUI::M::S8Gift) {
    // Keeper warns when the handler is not published; the key then does nothing.
    if (auto* gift = Keeper::Get<FreeGiftScreenEvents>()) gift->ExitButtonTapped();
  } else if (current == IDUI::M::S7Gacha) {
    if (auto* gacha = Keeper::Get<GachaScreenEvents>()) gacha->ExitButtonTapped();
  } else if (current == IDUI::M::S1Home) {
    Juliet::AddUnit(IDUI::Pop::Quit, Transop{});
  } else {
    Juliet::GoBack(Transop{});
  }
}

void PGBackButtonManager::OnTransUnit(Transit t) {
  // The two states work as a pair: a start with no matching end would leave the toggle off. Other
  // states do not touch it.
  if (t.state == Transit::State::S90_TransStarted) {
    Toggler::Toggle(IDToggles::T99_ADNROID_BACK_BUTTON, ToggleState::Off);
  } else if (t.state == Transit::State::S99_TransEnded) {
    Toggler::Toggle(IDToggles::T99_ADNROID_BACK_BUTTON, ToggleState::On);
  }
}
