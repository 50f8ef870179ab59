#pragma once

#include "host/scene/component.h"

// Moves the character along the first buffered path piece at a constant speed along the
// curve, scaled at every fixed step by the game's speed scale.
class PathWalker : public host::Component {
 public:
  // The walk's present speed, read by the loss analytics.
  static inline float CurrentSpeed = 0.0f;
};
