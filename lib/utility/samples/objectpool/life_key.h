#pragma once

#include <cstdint>

#include "host/scene/life.h"

namespace Kovra::Examples {

// A key no later object shares: the slot index alone is handed to a new object once the
// old one is gone, the generation with it never is.
inline uint64_t LifeKey(const host::Tracked& object) {
  const host::LifeHandle life = object.Life();
  return static_cast<uint64_t>(life.index) << 32 | life.generation;
}

}  // namespace Kovra::Examples
