#pragma once

#include <cstddef>
#include <functional>

#include "host/schedule/scheduler.h"

// Timed calls of the economy and offer flows, run by the engine's scheduler in scaled
// game time, so a paused game also pauses what it has scheduled. A call whose owner has
// died is dropped.
class DelayedCalls {
 public:
  using Handle = host::ScheduledCall;

  DelayedCalls() = delete;

  // Without a scheduler (an engine started without the host runtime) the call cannot
  // run; it is dropped with a warning rather than kept forever.
  static Handle After(float seconds, std::function<void()> call, const host::Tracked* owner = nullptr);
  static Handle NextFrame(std::function<void()> call, const host::Tracked* owner = nullptr);
  static void Cancel(Handle& handle) { handle.Kill(); }
  static size_t PendingCount();
};
