#pragma once

#include "host/scene/component.h"
#include "navigation/transit.h"

// Gives the device's back key its meaning on each screen, and keeps the back key of the
// current screen switched off while a screen change runs.
class PGBackButtonManager : public host::Component {
 public:
  void OnBackButtonPressed();
  void OnTransUnit(Transit t);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
