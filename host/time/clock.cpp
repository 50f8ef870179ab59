#include "host/time/clock.h"

#include <algorithm>

namespace host {

void Clock::BeginFrame(float unscaledSeconds) {
  unscaledDelta_ = std::clamp(unscaledSeconds, 0.0f, kMaximumDelta);
  delta_ = unscaledDelta_ * timeScale_;
  time_ += delta_;
  unscaledTime_ += unscaledDelta_;
  fixedAccumulator_ += delta_;
  ++frameCount_;
}

bool Clock::TakeFixedStep() {
  // A small tolerance keeps 0.02 s steps from drifting out of 1/60 s frames by rounding.
  if (fixedAccumulator_ + 1e-7 < fixedDelta_) return false;
  fixedAccumulator_ -= fixedDelta_;
  return true;
}

}  // namespace host
