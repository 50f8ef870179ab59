/*
 * Passes touches on as park requests while the main-character input toggle is on. ToggleMe adds
 * and removes the tap listener as the toggle changes, and OnPlayerTap fires the signal.
 */
#include "gameplay/input/char_tap_to_park_input_manager_monos.h"

#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "gameplay/input/game_input_listener.h"

using Morvane::Library::ToggleSystem::ToggleState;
using Morvane::Library::ToggleSystem::Toggler;

// Replaces the injectable base's creation: nothing is injected here.
void CharTapToParkInputManagerMonos::OnCreate() {
  Toggler::SubscribeToggle<&CharTapToParkInputManagerMonos::ToggleMe>(IDToggles::T04_MAINCHAR_INPUT, this);
}

// The switch's subscription and the tap listener must not outlive this component.
void CharTapToParkInputManagerMonos::OnDestroy() {
  Toggler::UnsubscribeToggle<&CharTapToParkInputManagerMonos::ToggleMe>(IDToggles::T04_MAINCHAR_INPUT, this);
  GameInputListener::OnTouchStart.Remove(host::Event<>::Handler::Bind<&CharTapToParkInputManagerMonos::OnPlayerTap>(this));
  MonoStrange::OnDestroy();
}

void CharTapToParkInputManagerMonos::ToggleMe(ToggleState state) {
  // Removal looks for an equal handler, so the method and object bound here must match those in
  // OnDestroy.
  const auto handler = host::Event<>::Handler::Bind<&CharTapToParkInputManagerMonos::OnPlayerTap>(this);
  if (state == ToggleState::On) {
    // On may come twice in a row; without the flag the handler could be added twice and one touch
    // would ask for two parks.
    if (!listenerAdded) {
      GameInputListener::OnTouchStart.Add(handler);
      listenerAdded = true;
    }
  } else {
    GameInputListener::OnTouchStart.Remove(handler);
    listenerAdded = false;
  }
}

void CharTapToParkInputManagerMonos::OnPlayerTap() { pgSIG::Char().OnParkNowInput.Fire(); }
