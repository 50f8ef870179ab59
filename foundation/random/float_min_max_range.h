#pragma once

#include "host/util/random.h"

// A pair of limits set in scene data; a value is drawn between them, both ends possible.
struct FloatMinMaxRange {
  float min = 0.0f;
  float max = 0.0f;

  float GetRandomValue() const { return host::Random::Shared().Range(min, max); }
};

// The limits the scene editor offers for a FloatMinMaxRange field; no effect at run time.
struct FloatMinMaxRangeAttribute {
  float minLimit = 0.0f;
  float maxLimit = 0.0f;
};
