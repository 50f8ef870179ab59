/*
 * Forwards timed calls to the scheduler of the running engine. The engine and scheduler are looked
 * up again for each call, so nothing is cached that could outlive an engine restart. When either
 * is absent, the caller gets an empty handle.
 */
#include "characters/schedule/delayed_calls.h"

#include <utility>

#include "host/engine/engine.h"
#include "host/log/log.h"

namespace {

host::Scheduler* CurrentScheduler() {
  host::Engine* engine = host::Engine::TryCurrent();
  host::Scheduler* scheduler = engine != nullptr ? host::Scheduler::TryOf(*engine) : nullptr;
  if (scheduler == nullptr) host::Log::Warning("DelayedCalls: no scheduler runs; a timed call is dropped.");
  return scheduler;
}

}  // namespace

DelayedCalls::Handle DelayedCalls::After(float seconds, std::function<void()> call, const host::Tracked* owner) {
  host::Scheduler* scheduler = CurrentScheduler();
  if (scheduler == nullptr) return {};
  return scheduler->After(seconds, std::move(call), owner);
}

DelayedCalls::Handle DelayedCalls::NextFrame(std::function<void()> call, const host::Tracked* owner) {
  host::Scheduler* scheduler = CurrentScheduler();
  if (scheduler == nullptr) return {};
  return scheduler->NextFrame(std::move(call), owner);
}

// Does its own lookup instead of using CurrentScheduler, since asking for a count drops no call
// and should not log that warning.
size_t DelayedCalls::PendingCount() {
  host::Engine* engine = host::Engine::TryCurrent();
  host::Scheduler* scheduler = engine != nullptr ? host::Scheduler::TryOf(*engine) : nullptr;
  return scheduler != nullptr ? static_cast<size_t>(scheduler->ScheduledCount()) : 0;
}
