/*
 * Moves a routine through its life cycle, one step per Advance. Starting obtains the routine and
 * enters Running; each step then goes to the nested instruction the routine waits on, and to the
 * routine itself once that one has ended. The end of the routine or an exception settles the state
 * first and then raises the matching callback.
 */
#include "lib/utility/general/updates/tn_yield_instruction.h"

#include "host/errors/exceptions.h"

namespace Kovra::Utils::X5355 {

void TNYieldInstruction::SetState(YieldStateType s) {
  // Setting the current state again does nothing, so listeners hear of real changes only.
  if (s == _state) return;
  _state = s;
  if (Routine) {
    if (auto nested = AsInstruction(Routine->Current())) nested->SetState(s);
  }
  stateChanged_.Raise(*this, s);
}

void TNYieldInstruction::Start() {
  if (_state != YieldStateType::NotRunning) return;
  Routine = GetRoutineFunction();
  SetState(YieldStateType::Running);
}

void TNYieldInstruction::Pause() {
  if (_state == YieldStateType::Running) SetState(YieldStateType::Paused);
}

void TNYieldInstruction::Resume() {
  if (_state == YieldStateType::Paused) SetState(YieldStateType::Running);
}

void TNYieldInstruction::Stop() {
  if (_state == YieldStateType::Running || _state == YieldStateType::Paused) SetState(YieldStateType::Stopped);
}

void TNYieldInstruction::Reset() { throw System::NotImplementedException("The method or operation is not implemented."); }

bool TNYieldInstruction::Advance() {
  // Keeps this instruction alive should a callback drop the last owner mid-step.
  const auto self = weak_from_this().lock();
  try {
    if (!Routine) throw System::InvalidOperationException("The instruction has no routine.");
    // A nested step that returns false falls through, so the routine resumes in the same pass.
    if (auto nested = AsInstruction(Routine->Current()); nested && nested->Advance()) return true;
    if (Routine->Advance()) return true;
  } catch (...) {
    exception_ = std::current_exception();
    SetState(YieldStateType::CaughtException);
    CallCaughtException();
    return false;
  }
  SetState(YieldStateType::Finished);
  CallCompleted();
  return false;
}

}  // namespace Kovra::Utils::X5355
