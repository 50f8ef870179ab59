/*
 * Starts a game in two steps. Handle marks the phase as Starting and asks for the play screen;
 * once that is shown, SpecificOperationsFinal switches to Playing, turns input on and announces
 * the start.
 */
#include "gameplay/session/start_game_manager.h"

#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "gameplay/session/game_session_state.h"
#include "gameplay/session/stop_watch_monos.h"
#include "host/log/log.h"
#include "host/scene/ref.h"
#include "gameplay/session/loss_flow_services.h"
#include "navigation/juliet.h"

using Morvane::Library::Keeper::Keeper;
using Morvane::Library::ToggleSystem::ToggleState;
using Morvane::Library::ToggleSystem::Toggler;

void StartGameManager::Handle() {
  // A start still coming in may be asked again: the navigator may have refused the first.
  const GameSessionPhase phase = GameSessionState::Phase();
  // Idle, Starting and Lost pass, so a lost game can be followed directly by a new one.
  if (phase == GameSessionPhase::Playing || phase == GameSessionPhase::Paused) {
    host::Log::Warning("A game start was asked while a game is on; ignored");
    return;
  }
  GameSessionState::Set(GameSessionPhase::Starting);
  // A repeated request leaves a running watch alone, so the time counts from the first one.
  StopWatchMonos::me()->Get(pgStopWatch::GamePlayed).Start();
  host::Ref<StartGameManager> self(this);
  Juliet::ShowUnit(IDUI::M::S2GP, Showpar(true), Transop().OnS9_NextHasBeenShown([self] {
    if (self) self->SpecificOperationsFinal();
  }));
}

void StartGameManager::SpecificOperationsFinal() {
  // If two requests both reach this point, the second finds Playing and does nothing, so ToStart
  // fires once.
  if (GameSessionState::Phase() != GameSessionPhase::Starting) return;
  if (IShareScreenshotHolder* maker = Keeper::Get<IShareScreenshotHolder>()) maker->DestroyLastTakeTex();
  GameSessionState::Set(GameSessionPhase::Playing);
  Toggler::Toggle(IDToggles::T04_MAINCHAR_INPUT, ToggleState::On);
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToStart);
}
