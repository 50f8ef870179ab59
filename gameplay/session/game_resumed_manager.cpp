/*
 * Resumes in two steps: Handle asks the navigator to go back, and play restarts only in the
 * callback once the previous screen has been shown.
 */
#include "gameplay/session/game_resumed_manager.h"

#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "gameplay/session/game_session_state.h"
#include "host/scene/ref.h"
#include "navigation/juliet.h"

using Morvane::Library::ToggleSystem::ToggleState;
using Morvane::Library::ToggleSystem::Toggler;

void GameResumedManager::Handle() {
  if (GameSessionState::Phase() != GameSessionPhase::Paused) return;
  host::Ref<GameResumedManager> self(this);
  Juliet::GoBack(Transop().OnS9_NextHasBeenShown([self] {
    if (self) self->onTransEnded();
  }));
}

void GameResumedManager::onTransEnded() {
  // The phase is checked again because a reset during the transition may have made it Idle; input
  // must then stay off.
  if (GameSessionState::Phase() != GameSessionPhase::Paused) return;
  GameSessionState::Set(GameSessionPhase::Playing);
  Toggler::Toggle(IDToggles::T04_MAINCHAR_INPUT, ToggleState::On);
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToResume);
}
