#pragma once

#include "core/singletons/singo.h"
#include "gameplay/session/game_lost_manager.h"
#include "gameplay/session/game_paused_manager.h"
#include "gameplay/session/game_resumed_manager.h"
#include "gameplay/session/start_game_manager.h"
#include "registry/types/gp_state.h"
#include "host/scene/ref.h"

// Routes the four game-flow signals to their managers among its children, and brings the
// session back to idle when the game is reset.
class GameSessionDirector : public Singo<GameSessionDirector> {
 public:
  StartGameManager* startGameManager() { return Find(startGameManager_); }
  GameLostManager* gameLostManager() { return Find(gameLostManager_); }
  GamePausedManager* gamePausedManager() { return Find(gamePausedManager_); }
  GameResumedManager* gameResumedManager() { return Find(gameResumedManager_); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // Managers added after the director are found at their first use.
  template <class T>
  T* Find(host::Ref<T>& cached) {
    if (!cached) cached = GetComponentInChildren<T>();
    return cached.Get();
  }

  void OnGameToBeStarted();
  void OnGamePaused();
  void OnGameResumed();
  void OnGameLost(GameOverType type);
  void OnStateChanged(GPState state);

  host::Ref<StartGameManager> startGameManager_;
  host::Ref<GameLostManager> gameLostManager_;
  host::Ref<GamePausedManager> gamePausedManager_;
  host::Ref<GameResumedManager> gameResumedManager_;
};
