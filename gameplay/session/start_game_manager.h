#pragma once

#include "core/singletons/mono_strange.h"

// The start of a game: the play screen comes in, then input and the game state start.
class StartGameManager : public MonoStrange {
 public:
  void Handle();

 private:
  void SpecificOperationsFinal();
};
