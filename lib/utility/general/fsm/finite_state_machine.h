#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "host/util/named_methods.h"

namespace Kovra::Utils::X32556 {

using StateAction = std::function<void()>;

class FSMState {
 public:
  FSMState();

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  static void DoNothing() {}

  StateAction OnEnter;
  StateAction OnExit;
  StateAction OnUpdate;
  StateAction OnLateUpdate;

 private:
  std::string m_name;
};

// A machine of named states whose handlers are the subclass's own methods named
// "<State>_OnEnter", "<State>_OnExit", "<State>_OnUpdate" and "<State>_OnLateUpdate".
// The subclass makes them reachable by registering them by name (RegisterMethod) before
// it adds the states; a handler it does not define is a no-op.
class FiniteStateMachine : public host::NamedMethods {
 public:
  explicit FiniteStateMachine(std::string_view machineName = {});
  ~FiniteStateMachine() override = default;

  void AddNewState(const std::string& name);
  void TriggerState(const std::string& next);
  void Tick();
  void LateTick();
  bool IsInState(std::string_view name) const;

  FSMState* CurrentState() const { return m_currentState; }
  void SetCurrentState(FSMState* state);

 protected:
  void ConfigureActions(FSMState& state);
  // The registered method "<state>_<handler>", or the default when there is none. Two
  // methods registered under that name are an overload set and fail the binding.
  StateAction ConfigureAction(const FSMState& state, std::string_view handlerName, StateAction defaultAction);

 private:
  std::map<std::string, FSMState, std::less<>> m_states;
  FSMState* m_currentState = nullptr;
};

}  // namespace Kovra::Utils::X32556
