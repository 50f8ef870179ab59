/*
 * Supplies separately seeded generators and draws from one shared generator for chance checks and
 * sums. The seed counter and shared generator are created on first use and live for the whole
 * program.
 */
#include "lib/extras/shuffle/random_helpers.h"

#include <chrono>

namespace Morvane::Library::Random {
namespace {

uint32_t MillisecondOfNow() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

uint32_t& Seed() {
  static uint32_t seed = MillisecondOfNow();
  return seed;
}

host::Random& SharedGenerator() {
  static host::Random generator(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}

}  // namespace

// Incremented before use: a counter starting at 417 gives seeds 418, 419 and so on.
host::Random RandomFactory::GetNew() { return host::Random(++Seed()); }

bool RandomHelper::RandomCheck(double threshold) {
  host::Random& r = SharedGenerator();
  int above = 0;
  for (int i = 0; i < times; ++i) {
    // Dividing by 2^32 maps 32 random bits to [0, 1), so a threshold of 1 or more never passes.
    const double draw = static_cast<double>(r.NextBits()) / 4294967296.0;
    if (draw > threshold) ++above;
  }
  return static_cast<float>(above) >= static_cast<float>(times) * 0.5f;
}

float RandomHelper::SumOfRandomInts(int32_t minVal, int32_t maxVal, int32_t count) {
  host::Random& r = SharedGenerator();
  float sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += static_cast<float>(r.Range(minVal, maxVal));
  return sum;
}

}  // namespace Morvane::Library::Random
