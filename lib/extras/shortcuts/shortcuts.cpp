/*
 * Implements a watcher that reports changes of a reference, and a wall that fires when all its
 * triggers have been invoked. Both bring their own state up to date before raising an event, so a
 * handler that calls back in meets the new state.
 */
#include "lib/extras/shortcuts/shortcuts.h"

namespace Morvane::Library::Zidovaz {

ReferenceChangesListenator::ReferenceChangesListenator(const void* instanceToCheck)
    : instanceIsNull(instanceToCheck == nullptr), instance_(instanceToCheck) {}

void ReferenceChangesListenator::CheckInstanceChanges(const void* newInstance) {
  if (instanceIsNull) {
    if (newInstance == nullptr) return;
    instance_ = newInstance;
    instanceIsNull = false;
    ReferenceChangedToAnother.Raise();
    return;
  }
  if (newInstance == nullptr) {
    // The old address stays stored but is not compared while the flag is set, so the same object
    // coming back after null is reported as a change.
    instanceIsNull = true;
    ReferenceChangedToNull.Raise();
    return;
  }
  if (newInstance == instance_) return;
  instance_ = newInstance;
  ReferenceChangedToAnother.Raise();
}

}  // namespace Morvane::Library::Zidovaz

namespace Morvane::Library::Actions {

Trigger TriggerWall::CreateTrigger() {
  const auto id = static_cast<int32_t>(triggerIds);
  ++triggerIds;  // unsigned, so the shared counter wraps instead of overflowing
  _definedTriggers.insert(id);
  return Trigger([wall = std::weak_ptr<TriggerWall*>(self_), id] {
    if (const auto live = wall.lock()) (*live)->HandleTriggerInvoked(id);
  });
}

void TriggerWall::Reset() {
  _definedTriggers.clear();
  _invokedTriggers.clear();
}

void TriggerWall::HandleTriggerInvoked(int32_t id) {
  if (!_definedTriggers.contains(id)) return;
  // A set, so invoking one of two triggers twice still leaves the wall waiting for the other.
  _invokedTriggers.insert(id);
  if (_invokedTriggers == _definedTriggers) {
    // Resetting first lets handlers create triggers for the next cycle without losing them.
    Reset();
    OnWallFired.Raise();
  }
}

}  // namespace Morvane::Library::Actions
