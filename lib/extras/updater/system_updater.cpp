/*
 * Each frame updates the registered systems first and the delayed actions after them, so an action
 * that a system asks for in its Update is already counted in that frame. Delayed actions sit in
 * one list keyed by the action itself. The static SystemUpdater keeps its own reference to a
 * component and forwards to it, so Initialize must come before its other public calls, which
 * otherwise throw.
 */
#include "lib/extras/updater/system_updater.h"

#include <algorithm>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/schedule/routine_runner.h"

namespace Framework::Core {

host::Ref<SystemUpdaterComponent>& SystemUpdaterComponent::InstanceSlot() {
  static host::Ref<SystemUpdaterComponent> instance;
  return instance;
}

void SystemUpdaterComponent::OnCreate() { InstanceSlot() = this; }

// The pointer is stored without ownership: nothing here deletes a system, so it must be removed
// before it is destroyed. Null and repeated systems are ignored.
void SystemUpdaterComponent::AddSystem(ISystem* system) {
  if (system == nullptr || std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
  systems_.push_back(system);
}

bool SystemUpdaterComponent::RemoveSystem(ISystem* system) {
  const auto found = std::find(systems_.begin(), systems_.end(), system);
  if (found == systems_.end()) return false;
  systems_.erase(found);
  return true;
}

std::vector<SystemUpdaterComponent::Pending>::iterator SystemUpdaterComponent::FindPending(const Action& action) {
  return std::find_if(pendingActions_.begin(), pendingActions_.end(),
                      [&](const Pending& pending) { return pending.action == action; });
}

// An empty action is ignored. A known action keeps its place in the list and has its whole counter
// replaced, so a wait in frames can become one in seconds.
void SystemUpdaterComponent::SetPending(const Action& action, Counter counter) {
  if (!action) return;
  const auto found = FindPending(action);
  if (found != pendingActions_.end()) {
    found->counter = counter;
  } else {
    pendingActions_.push_back({action, counter});
  }
}

void SystemUpdaterComponent::CallDelayedFrames(int32_t framesCountDelay, const Action& action) {
  SetPending(action, Counter{true, framesCountDelay, 0});
}

void SystemUpdaterComponent::CallDelayed(float secondsDelay, const Action& action) {
  SetPending(action, Counter{false, 0, secondsDelay});
}

void SystemUpdaterComponent::AddPauseListener(const PauseEvent::Handler& listener) {
  onPauseEvent_.Remove(listener);
  onPauseEvent_.Add(listener);
}

void SystemUpdaterComponent::RemovePauseListener(const PauseEvent::Handler& listener) {
  onPauseEvent_.Remove(listener);
}

void SystemUpdaterComponent::OnUpdate() {
  // The count is read afresh at every step: a system registered during the pass is
  // reached in it.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update();

  keys_.Clear();
  // The keys are copied before any action runs, because actions may change the pending list. An
  // action first asked for by another action waits for the next frame.
  for (const Pending& pending : pendingActions_) keys_.Add(pending.action);
  const float step = host::Engine::Current().Time().DeltaTime();
  for (int i = 0; i < keys_.Count(); ++i) {
    const Action action = keys_[i];
    const auto found = FindPending(action);
    if (found == pendingActions_.end()) continue;
    Counter& counter = found->counter;
    // A delay of 3 frames counts 3, 2, 1 and runs in the third pass; 0.05 seconds with steps of
    // 0.02 leaves 0.03, then 0.01, and runs in the third too.
    const bool due = counter.inFrames ? counter.frames - 1 <= 0 : counter.seconds - step <= 0;
    if (due) {
      // Erased before the call so that the action can ask for itself again and keep the new entry;
      // the local copy outlives the erased one.
      pendingActions_.erase(found);
      action();
    } else if (counter.inFrames) {
      --counter.frames;
    } else {
      counter.seconds -= step;
    }
  }
}

void SystemUpdaterComponent::OnApplicationPause(bool paused) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPause(paused);
  onPauseEvent_.Raise(paused);
}

// Losing focus reads as a pause to listeners; the systems hear only real pauses.
void SystemUpdaterComponent::OnApplicationFocus(bool focused) { onPauseEvent_.Raise(!focused); }

void SystemUpdaterComponent::OnApplicationQuit() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnQuit();
}

host::Ref<SystemUpdaterComponent>& SystemUpdater::Slot() {
  static host::Ref<SystemUpdaterComponent> updater;
  return updater;
}

// A second call adds another component and points the static calls at it; systems registered with
// the earlier one are not carried over.
SystemUpdaterComponent& SystemUpdater::Initialize(host::SceneObject* mainObject) {
  host::SceneObject& object = mainObject != nullptr ? *mainObject : host::Engine::Current().GetScene().CreateObject(ObjectName);
  SystemUpdaterComponent& component = object.AddComponent<SystemUpdaterComponent>();
  Slot() = &component;
  return component;
}

SystemUpdaterComponent& SystemUpdater::Updater() {
  SystemUpdaterComponent* updater = Slot().Get();
  if (updater == nullptr) throw System::InvalidOperationException("SystemUpdater is not initialized");
  return *updater;
}

void SystemUpdater::AddSystem(ISystem* system) { Updater().AddSystem(system); }

bool SystemUpdater::RemoveSystem(ISystem* system) { return Updater().RemoveSystem(system); }

host::RoutineHandle SystemUpdater::StartRoutine(host::Routine routine) {
  SystemUpdaterComponent& updater = Updater();
  return host::RoutineRunner::Current().StartRoutine(&updater, std::move(routine));
}

void SystemUpdater::StopRoutine(host::RoutineHandle routine) {
  // Called just for its exception when nothing is initialized.
  Updater();
  host::RoutineRunner::Current().StopRoutine(routine);
}

}  // namespace Framework::Core
