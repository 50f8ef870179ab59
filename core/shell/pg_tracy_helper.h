#pragma once

#include "host/scene/component.h"

// Stand-in until the shell lands: the coin balance taken when the way into play passed
// its in-between step, for the coins-earned analytics.
class PGTracyHelper : public host::Component {
 public:
  float CoinsAtGpInit = 0.0f;
};
