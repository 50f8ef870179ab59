#pragma once

#include "registry/types/build_state.h"

// What the developer tools need of the build state step: the state it configured. The
// step implements it and publishes itself under it.
class IBuildStateSource {
 public:
  virtual BuildState ConfiguredBuildState() const = 0;

 protected:
  ~IBuildStateSource() = default;
};
