/*
 * Moves a running game into its pause: character input goes off and the game's components are told
 * before the pause screen is asked for.
 */
#include "gameplay/session/game_paused_manager.h"

#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "gameplay/session/game_session_state.h"
#include "navigation/juliet.h"

using Morvane::Library::ToggleSystem::ToggleState;
using Morvane::Library::ToggleSystem::Toggler;

void GamePausedManager::Handle() {
  if (!GameSessionState::IsPlaying()) return;
  // Set before the signal fires, so a repeated request from a listener returns at the check above.
  GameSessionState::Set(GameSessionPhase::Paused);
  Toggler::Toggle(IDToggles::T04_MAINCHAR_INPUT, ToggleState::Off);
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToPause);
  Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::On);
  Juliet::ShowUnit(IDUI::M::S3Pause);
}
