#pragma once

#include "core/toggles/toggle_state.h"
#include "host/scene/component.h"

// Turns each press of the device back key into one BackButtonPressed signal. Switch 99
// (per screen, and the tutorial) only mutes the report; switch 199 (whole features)
// stops the per-frame poll itself, so while it is off nothing is reported whatever 99
// says, and switching it on again restores the mute state 99 last set.
class BackButtonPressNotifier : public host::Component {
 public:
  using ToggleState = Morvane::Library::ToggleSystem::ToggleState;

  bool attivo = true;

  void ToggleMe(ToggleState tState) { attivo = tState == ToggleState::On; }
  void ToggleGenerale(ToggleState tState) { SetEnabled(tState == ToggleState::On); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;
};
