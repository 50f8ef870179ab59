#pragma once

#include "core/toggles/toggle_state.h"
#include "registry/types/game_over_type.h"
#include "registry/types/gp_state.h"
#include "host/scene/component.h"

// Pauses a running game when the application goes to the background, unless the game
// has just been lost or the tutorial switched the automatic pause off. The flag has
// several writers and the last write wins.
class PauseChecker : public host::Component {
 public:
  using ToggleState = Morvane::Library::ToggleSystem::ToggleState;

  void PauseGame();
  void CanPause() { _enabled = true; }
  void CantPause() { _enabled = false; }
  void ToggleMe(ToggleState toggleState) { _enabled = toggleState == ToggleState::On; }
  void OnGameOver(GameOverType notUsed);
  void OnReset(GPState state);

  bool IsEnabled() const { return _enabled; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool isPaused) override;

 private:
  bool _enabled = true;
};
