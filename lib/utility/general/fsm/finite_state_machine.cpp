/*
 * Runs one current state at a time and calls that state's handlers on entry, exit and each tick.
 * Handlers are looked up by name once, when a state is added, so methods registered later are not
 * picked up. TriggerState moves between added states, while Tick and LateTick do nothing until a
 * current state is set.
 */
#include "lib/utility/general/fsm/finite_state_machine.h"

#include "host/errors/exceptions.h"

namespace Kovra::Utils::X32556 {

// Calling an empty std::function throws, so each handler starts as a no-op and can be called
// without a check.
FSMState::FSMState()
    : OnEnter(&FSMState::DoNothing),
      OnExit(&FSMState::DoNothing),
      OnUpdate(&FSMState::DoNothing),
      OnLateUpdate(&FSMState::DoNothing) {}

FiniteStateMachine::FiniteStateMachine(std::string_view /*machineName*/) {}

void FiniteStateMachine::AddNewState(const std::string& name) {
  FSMState state;
  state.SetName(name);
  ConfigureActions(state);
  if (m_states.contains(name)) {
    throw System::ArgumentException("An item with the same key has already been added. Key: " + name, "key");
  }
  m_states.emplace(name, std::move(state));
}

void FiniteStateMachine::ConfigureActions(FSMState& state) {
  state.OnEnter = ConfigureAction(state, "OnEnter", &FSMState::DoNothing);
  state.OnExit = ConfigureAction(state, "OnExit", &FSMState::DoNothing);
  state.OnUpdate = ConfigureAction(state, "OnUpdate", &FSMState::DoNothing);
  state.OnLateUpdate = ConfigureAction(state, "OnLateUpdate", &FSMState::DoNothing);
}

StateAction FiniteStateMachine::ConfigureAction(const FSMState& state, std::string_view handlerName,
                                                StateAction defaultAction) {
  std::string methodName = state.Name();
  methodName += '_';
  methodName += handlerName;
  // For a state named "Idle" and the handler "OnEnter" the name looked up is "Idle_OnEnter".
  const size_t count = MethodCount(methodName);
  if (count > 1) throw System::AmbiguousMatchException("Ambiguous match found for '" + methodName + "'.");
  if (count == 0) return defaultAction;
  return FindMethod(methodName);
}

void FiniteStateMachine::TriggerState(const std::string& next) {
  // Triggering the current state again skips its exit handler but still runs its enter handler.
  if (m_currentState != nullptr && m_currentState->Name() != next) m_currentState->OnExit();
  auto found = m_states.find(next);
  if (found == m_states.end()) {
    throw System::KeyNotFoundException("The given key '" + next + "' was not present in the dictionary.");
  }
  // Map elements keep their address when others are inserted, so this pointer survives later
  // AddNewState calls. It is set before OnEnter runs, so the handler already sees the new state as
  // current.
  m_currentState = &found->second;
  m_currentState->OnEnter();
}

void FiniteStateMachine::Tick() {
  if (m_currentState != nullptr) m_currentState->OnUpdate();
}

void FiniteStateMachine::LateTick() {
  if (m_currentState != nullptr) m_currentState->OnLateUpdate();
}

bool FiniteStateMachine::IsInState(std::string_view name) const {
  return m_currentState != nullptr && !m_currentState->Name().empty() && m_currentState->Name() == name;
}

// Switches without running exit or enter handlers. The machine does not own the given state, which
// must outlive its use here; null leaves the machine idle.
void FiniteStateMachine::SetCurrentState(FSMState* state) {
  if (m_currentState == nullptr || m_currentState != state) m_currentState = state;
}

}  // namespace Kovra::Utils::X32556
