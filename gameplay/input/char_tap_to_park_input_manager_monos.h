#pragma once

#include "core/singletons/mono_strange.h"
#include "core/toggles/toggle_state.h"

// Turns taps into park requests while the tap-to-park switch is on.
class CharTapToParkInputManagerMonos : public MonoStrange {
 public:
  bool listenerAdded = false;

  void ToggleMe(Morvane::Library::ToggleSystem::ToggleState state);
  void OnPlayerTap();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
