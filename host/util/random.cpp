#include "host/util/random.h"

namespace host {

float Random::Value01() {
  // 24 random bits give every float in [0, 1] on a uniform grid, 1 included.
  return static_cast<float>(NextBits() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
  if (min == max) return min;
  return min + (max - min) * Value01();
}

int32_t Random::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Rejection sampling keeps the draw unbiased for spans that do not divide 2^32.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t bits = NextBits();
  while (bits >= limit) bits = NextBits();
  return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(bits % span));
}

Random& Random::Shared() {
  static Random shared;
  return shared;
}

}  // namespace host
