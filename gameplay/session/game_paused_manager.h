#pragma once

#include "core/singletons/mono_strange.h"

// Pausing a game in play; a request at any other time (a lost game, a start still
// coming in) is ignored.
class GamePausedManager : public MonoStrange {
 public:
  void Handle();
};
