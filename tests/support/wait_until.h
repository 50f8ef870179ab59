#pragma once

#include <chrono>
#include <thread>

namespace test_support {

// How long a test waits for something another thread is sure to do. It bounds only a
// fault (a hang): on a machine whose every core is busy, under a sanitizer, a connection
// or a worker's step can take seconds, and a wait cut short there fails a sound test.
inline constexpr std::chrono::seconds kPatience{60};

// Waits until the condition, which other threads make true, holds; false when it still
// does not after the limit. The condition is read every millisecond or so.
template <class Condition>
bool WaitUntil(Condition&& condition, std::chrono::milliseconds limit = kPatience) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace test_support
