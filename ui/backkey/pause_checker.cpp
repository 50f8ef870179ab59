/*
 * Turns an application pause into the GamePaused signal, gated by one flag and by the current unit
 * being S2GP. A lost game clears the flag, the toggle sets it either way and a gameplay reset arms
 * it again.
 */
#include "ui/backkey/pause_checker.h"

#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "navigation/juliet.h"

using Morvane::Library::ToggleSystem::Toggler;

void PauseChecker::OnCreate() {
  Toggler::SubscribeToggle<&PauseChecker::ToggleMe>(IDToggles::T98_PAUSE_CHECKER, this);
  pgSIG::GP().GameLost.AddListener<&PauseChecker::OnGameOver>(this);
  pgSIG::GP().ChangeGPComponentState.AddListener<&PauseChecker::OnReset>(this);
}

void PauseChecker::OnDestroy() {
  Toggler::UnsubscribeToggle<&PauseChecker::ToggleMe>(IDToggles::T98_PAUSE_CHECKER, this);
  pgSIG::GP().GameLost.RemoveListener<&PauseChecker::OnGameOver>(this);
  pgSIG::GP().ChangeGPComponentState.RemoveListener<&PauseChecker::OnReset>(this);
}

void PauseChecker::PauseGame() {
  if (_enabled && Juliet::CurrentUnitID() == IDUI::M::S2GP) pgSIG::GP().GamePaused.Fire();
}

void PauseChecker::OnGameOver(GameOverType) { _enabled = false; }

void PauseChecker::OnReset(GPState state) {
  // Other states leave the flag alone, so after a loss it stays off until this reset, the toggle
  // or CanPause.
  if (state == GPState::Special_Reset) _enabled = true;
}

void PauseChecker::OnApplicationPause(bool isPaused) {
  if (isPaused) PauseGame();
}
