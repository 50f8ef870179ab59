#pragma once

#include <cmath>
#include <limits>

namespace Kovra::Mathx::detail {

// The turn-by-turn angle loops would never end for infinities and crawl for huge
// values; those are brought near the range by an exact remainder first, which leaves
// every ordinary angle to the loop itself.
inline bool ReduceForLoop(float& angle, float period) {
  if (!std::isfinite(angle)) {
    angle = std::numeric_limits<float>::quiet_NaN();
    return false;
  }
  if (std::fabs(angle) > 1.0e6f) angle = std::fmod(angle, period);
  return true;
}

}  // namespace Kovra::Mathx::detail
