#pragma once

#include "core/toggles/toggle_state.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "navigation/transit.h"

// The UI touch switch: the one subscriber of switch 1. It turns UI input off from its
// start until the character first arrives home, and off and on around screen changes,
// except for changes into the popups that leave input as it is.
class PGTouchManagerMonom : public host::Component {
 public:
  using ToggleState = Morvane::Library::ToggleSystem::ToggleState;

  // The UI input dispatcher this switch enables and disables (scene data).
  host::Ref<host::Component> eventSystem;
  // The last state this switch set; read by developer tools.
  static inline bool touchIsOn = false;

  void ToggleMe(ToggleState tState);
  void disableOnTransUnit(Transit t);
  static bool isPopUp(IDUI next);
  void onHomeVeryFirstEnter();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
};
