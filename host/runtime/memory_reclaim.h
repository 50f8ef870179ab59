#pragma once

#include <cstdint>
#include <functional>

namespace host {

// The game's request for a memory clean-up at a quiet moment (nothing moves): every part
// of the host that holds memory it could give back adds a reclaimer; a request runs them
// all. With none added a request does nothing, as on a host with nothing to reclaim.
class MemoryReclaim {
 public:
  using Reclaimer = std::function<void()>;

  // The id removes it again.
  static int32_t Add(Reclaimer reclaimer);
  static void Remove(int32_t id);
  // Runs every reclaimer, in the order they were added; returns how many ran.
  static int32_t Request();
};

}  // namespace host
