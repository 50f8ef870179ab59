/*
 * Connects the game-flow signals to the managers that act on them. The director holds no flow
 * logic: each handler looks up its manager and passes the call on, and the managers themselves
 * decide from GameSessionState whether the request fits. Only the return to Idle is done here.
 */
#include "gameplay/session/game_session_director.h"

#include "registry/pg_sig.h"
#include "gameplay/session/game_session_state.h"

void GameSessionDirector::OnCreate() {
  Singo<GameSessionDirector>::OnCreate();
  // An instance that is being destroyed after the base call must not subscribe, or it would answer
  // the signals too.
  if (IsBeingDestroyed()) return;
  pgSIG::GP().GameToBeStarted.AddListener<&GameSessionDirector::OnGameToBeStarted>(this);
  pgSIG::GP().GamePaused.AddListener<&GameSessionDirector::OnGamePaused>(this);
  pgSIG::GP().GameResumed.AddListener<&GameSessionDirector::OnGameResumed>(this);
  pgSIG::GP().GameLost.AddListener<&GameSessionDirector::OnGameLost>(this);
  pgSIG::GP().ChangeGPComponentState.AddListener<&GameSessionDirector::OnStateChanged>(this);
}

void GameSessionDirector::OnDestroy() {
  pgSIG::GP().GameToBeStarted.RemoveListener<&GameSessionDirector::OnGameToBeStarted>(this);
  pgSIG::GP().GamePaused.RemoveListener<&GameSessionDirector::OnGamePaused>(this);
  pgSIG::GP().GameResumed.RemoveListener<&GameSessionDirector::OnGameResumed>(this);
  pgSIG::GP().GameLost.RemoveListener<&GameSessionDirector::OnGameLost>(this);
  pgSIG::GP().ChangeGPComponentState.RemoveListener<&GameSessionDirector::OnStateChanged>(this);
}

void GameSessionDirector::OnGameToBeStarted() {
  // With no such manager among the children the signal is dropped; the lookup runs again at the
  // next signal.
  if (StartGameManager* manager = startGameManager()) manager->Handle();
}

void GameSessionDirector::OnGamePaused() {
  if (GamePausedManager* manager = gamePausedManager()) manager->Handle();
}

void GameSessionDirector::OnGameResumed() {
  if (GameResumedManager* manager = gameResumedManager()) manager->Handle();
}

void GameSessionDirector::OnGameLost(GameOverType type) {
  if (GameLostManager* manager = gameLostManager()) manager->Handle(type);
}

void GameSessionDirector::OnStateChanged(GPState state) {
  // The other states are announced by the managers after they have set the phase themselves, so
  // only the reset is handled here.
  if (state == GPState::Special_Reset) GameSessionState::Set(GameSessionPhase::Idle);
}
