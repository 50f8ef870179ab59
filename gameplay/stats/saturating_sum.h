#pragma once

#include <cstdint>
#include <limits>

#include "foundation/time/date_time.h"

// Sums of stored counters: a stored or merged value may hold anything, so the sum is
// taken wide and held at the type's limits instead of wrapping.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

inline System::TimeSpan SaturatingAdd(System::TimeSpan a, System::TimeSpan b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a.Ticks(), b.Ticks(), &sum)) {
    sum = b.Ticks() > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return System::TimeSpan(sum);
}
