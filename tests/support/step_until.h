#pragma once

#include "host/engine/engine.h"

namespace test_support {

// Steps the engine frame by frame until the condition holds or maxSeconds of unscaled
// time have passed; true when it held.
template <class Condition>
bool StepUntil(host::Engine& engine, Condition&& condition, float maxSeconds) {
  const float end = engine.Time().UnscaledTime() + maxSeconds;
  while (!condition()) {
    if (engine.Time().UnscaledTime() >= end) return false;
    engine.StepFrames(1);
  }
  return true;
}

}  // namespace test_support
