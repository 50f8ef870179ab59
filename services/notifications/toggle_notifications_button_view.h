#pragma once

#include "host/scene/component.h"

// A button that asks for notifications to be switched on or off; whichever screen
// carries it binds its tap to Request.
class ToggleNotificationsButtonView : public host::Component {
 public:
  void Request();
};
