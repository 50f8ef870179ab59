#pragma once

#include "core/singletons/mono_strange.h"

// Resuming a paused game once the play screen is back.
class GameResumedManager : public MonoStrange {
 public:
  void Handle();

 private:
  void onTransEnded();
};
