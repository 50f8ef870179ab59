#pragma once

#include <memory>
#include <vector>

#include "host/scene/life.h"
#include "lib/utility/general/updates/tn_yield_instruction.h"

namespace Kovra::Utils::X5355 {

// The running instructions of one owner, each stepped once per ProcessRoutines. An
// instruction is listed exactly while it is Running; it lists and unlists itself
// through its state changes. Time-based waits are not honoured: whatever a routine
// yields, it is stepped again on the next pass.
//
// A step may destroy the yielder, or the object it belongs to (a behaviour destroying
// its own scene object): the pass then ends at once and steps nothing more.
class TNRoutineYielder : public host::Tracked {
 public:
  TNRoutineYielder() = default;
  // Belongs to owner: once the owner is gone, a pass steps nothing.
  explicit TNRoutineYielder(host::LifeHandle owner) : owner_(owner) {}

  std::shared_ptr<TansyRoutine> StartRoutine(RoutinePtr routine);
  std::shared_ptr<TansyRoutine> StartRoutine(Enumerator&& routine) { return StartRoutine(MakeRoutine(std::move(routine))); }

  template <class T>
  std::shared_ptr<TansyRoutineOf<T>> StartRoutine(
      RoutinePtr routine, typename TNYieldInstructionOf<T>::GotValueEvent::Handler callback = {}) {
    auto instruction = std::make_shared<TansyRoutineOf<T>>(std::move(routine), callback);
    Begin(*instruction);
    return instruction;
  }

  void RoutineOnStateChanged(TNYieldInstruction& instruction, TNYieldInstruction::YieldStateType newState);
  void ProcessRoutines();

  const std::vector<std::shared_ptr<TNYieldInstruction>>& Routines() const { return routines; }

 private:
  void Begin(TNYieldInstruction& instruction);
  TNYieldInstruction::StateChangedEvent::Handler Listener() {
    return TNYieldInstruction::StateChangedEvent::Handler::Bind<&TNRoutineYielder::RoutineOnStateChanged>(this);
  }

  std::vector<std::shared_ptr<TNYieldInstruction>> routines;
  host::LifeHandle owner_;
};

}  // namespace Kovra::Utils::X5355
