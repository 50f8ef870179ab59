#pragma once

#include "host/scene/component.h"

// Stand-in until the lose screen lands: the lower panel's first delay, read by the loss
// flow before it enters the panel.
class LoseScreenInfUnit : public host::Component {
 public:
  float FistDealy4ShowMe = 0.5f;
};
