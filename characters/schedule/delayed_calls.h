#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/singletons/singo.h"

// Timed calls on the main thread, counted in scaled game time, so a paused game also
// pauses what it has scheduled. Calls due in the same frame run in the order they were
// scheduled; a call scheduled from inside a call runs in a later frame at the earliest.
class DelayedCalls : public Singo<DelayedCalls> {
 public:
  using Handle = uint64_t;

  static Handle After(float seconds, std::function<void()> call);
  // Runs in the next frame, never in the frame that asked for it.
  static Handle NextFrame(std::function<void()> call);
  // A call that has run or was cancelled already is ignored.
  static void Cancel(Handle handle);
  static size_t PendingCount();

 protected:
  void OnUpdate() override;

 private:
  struct Pending {
    Handle handle;
    double dueTime;
    uint64_t dueFrame;
    std::function<void()> call;
  };

  Handle Schedule(double dueTime, uint64_t dueFrame, std::function<void()> call);

  std::vector<Pending> pending_;
  std::vector<Pending> due_;
  Handle nextHandle_ = 1;
};
