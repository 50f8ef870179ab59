/*
 * Polls the input each frame; without a current input nothing is raised.
 */
#include "gameplay/input/game_input_listener.h"

#include "host/input/input.h"

void GameInputListener::OnUpdate() {
  const host::Input* input = host::Input::TryCurrent();
  if (input != nullptr && input->TouchBeganThisFrame()) OnTouchStart.Raise();
}
