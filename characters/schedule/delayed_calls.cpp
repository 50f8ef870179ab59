#include "characters/schedule/delayed_calls.h"

#include <algorithm>
#include <utility>

#include "host/engine/engine.h"

namespace {

const host::Clock& GameClock() { return host::Engine::Current().Time(); }

}  // namespace

DelayedCalls::Handle DelayedCalls::After(float seconds, std::function<void()> call) {
  DelayedCalls* calls = me();
  // No scene to run in (the application is quitting): the call would never run.
  if (calls == nullptr) return 0;
  const host::Clock& clock = GameClock();
  // A call is never run inside the frame that scheduled it, even with no delay.
  return calls->Schedule(clock.TimeAsDouble() + std::max(seconds, 0.0f), clock.FrameCount() + 1, std::move(call));
}

DelayedCalls::Handle DelayedCalls::NextFrame(std::function<void()> call) { return After(0.0f, std::move(call)); }

void DelayedCalls::Cancel(Handle handle) {
  if (!isInScene()) return;
  DelayedCalls& calls = *me();
  std::erase_if(calls.pending_, [handle](const Pending& entry) { return entry.handle == handle; });
  // A call cancelled by another call of the same frame must not run either.
  for (Pending& entry : calls.due_) {
    if (entry.handle == handle) entry.call = nullptr;
  }
}

size_t DelayedCalls::PendingCount() { return isInScene() ? me()->pending_.size() : 0; }

DelayedCalls::Handle DelayedCalls::Schedule(double dueTime, uint64_t dueFrame, std::function<void()> call) {
  const Handle handle = nextHandle_++;
  pending_.push_back({handle, dueTime, dueFrame, std::move(call)});
  return handle;
}

void DelayedCalls::OnUpdate() {
  const host::Clock& clock = GameClock();
  const double now = clock.TimeAsDouble();
  const uint64_t frame = clock.FrameCount();
  // Taken out first: a call may schedule or cancel others while the due ones run.
  auto firstLater = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& entry) {
    return entry.dueFrame <= frame && entry.dueTime <= now + 1e-9;
  });
  due_.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstLater));
  pending_.erase(pending_.begin(), firstLater);
  for (size_t i = 0; i < due_.size(); ++i) {
    std::function<void()> call = std::move(due_[i].call);
    if (call) call();
  }
  due_.clear();
}
