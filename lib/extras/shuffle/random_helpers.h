#pragma once

#include <cstdint>

#include "host/util/random.h"

namespace Morvane::Library::Random {

// Seeded generators with distinct seeds: the start millisecond plus one for each
// generator handed out. Fine for play; never for tokens or keys.
class RandomFactory {
 public:
  static host::Random GetNew();
};

class RandomHelper {
 public:
  static constexpr int times = 11;

  // At least 6 of 11 uniform draws in [0, 1) lie above the threshold.
  static bool RandomCheck(double threshold);
  // count uniform integers in [minVal, maxVal); 0 when count <= 0.
  static float SumOfRandomInts(int32_t minVal, int32_t maxVal, int32_t count);
};

}  // namespace Morvane::Library::Random
