/*
 * Runs routines on a persistent object and records each with its handle, so that a stop by handle
 * can check ownership and a stop by routine can find its handles. Ended tasks leave the list at a
 * later start or stop, not when they end.
 */
#include "lib/utility/samples/gameobjectpool/mono_behaviour.h"

#include <algorithm>

#include "host/schedule/routine_runner.h"
#include "host/scene/scene_object.h"
#include "lib/utility/general/objects/mono_timed_calls.h"

namespace Kovra::Examples::x3278 {

void PersistentTaskRunner::OnCreate() { Object().MarkPersistent(); }

host::RoutineHandle PersistentTaskRunner::StartCoroutine(Utils::X5355::RoutinePtr routine) {
  Prune();
  const host::RoutineHandle handle = Kovra::Extensions::MonoExtensions::StartTansyRoutine(*this, routine);
  // Moved only after the start above has used it; a stop by routine compares this stored pointer.
  running_.emplace_back(std::move(routine), handle);
  return handle;
}

void PersistentTaskRunner::StopCoroutine(host::RoutineHandle handle) {
  // A handle another runner gave out is not this runner's to stop.
  const bool own = std::any_of(running_.begin(), running_.end(),
                               [&](const auto& entry) { return entry.second == handle; });
  if (own) host::RoutineRunner::Current().StopRoutine(handle);
  Prune();
}

void PersistentTaskRunner::StopCoroutine(const Utils::X5355::RoutinePtr& routine) {
  // One routine may have been started several times, so a match does not end the loop. Erasing
  // waits for Prune, since doing it here would invalidate the iteration.
  for (const auto& [started, handle] : running_) {
    if (started == routine) host::RoutineRunner::Current().StopRoutine(handle);
  }
  Prune();
}

void PersistentTaskRunner::StopAllCoroutines() {
  host::RoutineRunner::Current().StopAllRoutines(*this);
  running_.clear();
}

void PersistentTaskRunner::Prune() {
  std::erase_if(running_, [](const auto& entry) { return !entry.second.IsRunning(); });
}

}  // namespace Kovra::Examples::x3278
