/*
 * Steps running instructions in list order and lets their state changes decide what is on the
 * list. Begin subscribes to an instruction and starts it; RoutineOnStateChanged then adds or
 * removes it, and ProcessRoutines advances what is listed.
 */
#include "lib/utility/general/updates/tn_routine_yielder.h"

#include <algorithm>

#include "host/errors/exceptions.h"

namespace Kovra::Utils::X5355 {

using State = TNYieldInstruction::YieldStateType;

std::shared_ptr<TansyRoutine> TNRoutineYielder::StartRoutine(RoutinePtr routine) {
  auto instruction = std::make_shared<TansyRoutine>(std::move(routine));
  Begin(*instruction);
  return instruction;
}

void TNRoutineYielder::Begin(TNYieldInstruction& instruction) {
  // Subscribed before Start, so that a state change raised by Start already reaches the list.
  instruction.StateChanged().Add(Listener());
  instruction.Start();
}

void TNRoutineYielder::RoutineOnStateChanged(TNYieldInstruction& instruction, State newState) {
  auto unlist = [&] {
    auto it = std::find_if(routines.begin(), routines.end(), [&](const auto& r) { return r.get() == &instruction; });
    if (it != routines.end()) routines.erase(it);
  };
  switch (newState) {
    case State::Finished:
    case State::Stopped:
    case State::CaughtException:
      unlist();
      instruction.StateChanged().Remove(Listener());
      return;
    case State::Paused:
      // The listener stays, so a return to Running puts the instruction back, at the end of the
      // list.
      unlist();
      return;
    case State::Running:
      routines.push_back(instruction.shared_from_this());
      return;
    default:
      throw System::ArgumentOutOfRangeException("Specified argument was out of the range of valid values.",
                                                "newState");
  }
}

void TNRoutineYielder::ProcessRoutines() {
  // Asked after every step, from outside this object: the step may have freed it.
  const host::LifeHandle self = Life();
  // A copy, since owner_ goes away with this object.
  const host::LifeHandle owner = owner_;
  auto gone = [&] { return !self.Alive() || (!owner.IsNone() && !owner.Alive()); };
  if (gone()) return;
  size_t index = 0;
  while (index < routines.size()) {
    // Holds its own share, because the step may drop this entry from routines while it runs.
    const std::shared_ptr<TNYieldInstruction> entry = routines[index];
    const bool more = entry->Advance();
    if (gone()) return;
    // A finished or failed entry has unlisted itself, so the next one is now at index.
    if (more) ++index;
  }
}

}  // namespace Kovra::Utils::X5355
