/*
 * Tracks scheduled calls in one process-wide list so they can be cancelled or tested by owner and
 * method, and starts instructions as frame-stepped routines. Entries pair an owner's life handle
 * with a tag address, and dead ones are pruned on every access. The list has no lock, so its users
 * share one thread.
 */
#include "lib/utility/general/objects/mono_timed_calls.h"

#include <algorithm>
#include <vector>

#include "host/schedule/routine_runner.h"

namespace Kovra::Extensions::MonoExtensions {

namespace detail {

namespace {
struct Pendings {
  host::LifeHandle owner;
  // Tag address, compared for identity and not read through.
  const void* method;
  host::ScheduledCall call;
};
std::vector<Pendings>& Calls() {
  static std::vector<Pendings> calls;
  return calls;
}
// Forgets calls that have run out or whose owner died.
void Prune() {
  auto& calls = Calls();
  calls.erase(std::remove_if(calls.begin(), calls.end(),
                             [](const Pendings& p) { return !p.owner.Alive() || !p.call.IsScheduled(); }),
              calls.end());
}
}  // namespace

// Repeated scheduling adds entries rather than replacing them: two calls for one method stay
// listed together, and Cancel kills both.
void Remember(const host::Component& component, const void* method, host::ScheduledCall call) {
  Prune();
  Calls().push_back({component.Life(), method, call});
}

void Cancel(const host::Component& component, const void* method) {
  for (Pendings& p : Calls()) {
    if (p.owner == component.Life() && p.method == method) p.call.Kill();
  }
  Prune();
}

bool Pending(const host::Component& component, const void* method) {
  Prune();
  return std::any_of(Calls().begin(), Calls().end(),
                     [&](const Pendings& p) { return p.owner == component.Life() && p.method == method; });
}

}  // namespace detail

namespace {
// The pointer is taken by value so the coroutine keeps the instruction alive between frames.
// Advance runs before the first wait, so an instruction that is already finished costs no frame.
host::Routine Drive(std::shared_ptr<Utils::X5355::TNYieldInstruction> instruction) {
  while (instruction->Advance()) co_await host::NextFrame{};
}
}  // namespace

host::RoutineHandle StartInstruction(host::Component& behaviour,
                                     std::shared_ptr<Utils::X5355::TNYieldInstruction> instruction) {
  return host::RoutineRunner::Current().StartRoutine(&behaviour, Drive(std::move(instruction)));
}

host::RoutineHandle StartTansyRoutine(host::Component& behaviour, Utils::X5355::RoutinePtr routine) {
  return StartInstruction(behaviour, std::make_shared<Utils::X5355::TansyRoutine>(std::move(routine)));
}

}  // namespace Kovra::Extensions::MonoExtensions
