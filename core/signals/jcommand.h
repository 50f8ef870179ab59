#pragma once

#include <concepts>
#include <stdexcept>

#include "core/signals/sig.h"
#include "host/scene/life.h"

namespace Morvane::Library::JSignal {

// A command: one operation whose arguments are a signal's payload. It can be run
// directly or attached to a signal. Commands are tracked, so one destroyed while still
// attached is never called by a fire.
template <class... Args>
class JCommand : public host::Tracked {
 public:
  virtual void Execute(Args... args) = 0;

 protected:
  JCommand() = default;
};

// Puts a command's Execute on a signal as a listener and takes it off again. The listener
// is bound to the command object and the base's virtual Execute, so the actual class's
// Execute runs, and a listener built anew for the same command equals the one attached.
class JigCommandExtensions {
 public:
  JigCommandExtensions() = delete;

  template <class C, class... Args>
    requires std::derived_from<C, JCommand<Args...>> && (sizeof...(Args) <= 2)
  static C* AttachToSignal(C* command, const Sig<Args...>& signal) {
    return Attach(command, signal);
  }

  template <class C, class... Args>
    requires std::derived_from<C, JCommand<Args...>> && (sizeof...(Args) >= 3)
  static C* AttachToSignalJCommand(C* command, const Sig<Args...>& signal) {
    return Attach(command, signal);
  }

  template <class C, class... Args>
    requires std::derived_from<C, JCommand<Args...>>
  static C* DetachFromSignal(C* command, const Sig<Args...>& signal) {
    signal.RemoveListener(ListenerFor<Args...>(Checked(command)));
    return command;
  }

 private:
  template <class C, class... Args>
  static C* Attach(C* command, const Sig<Args...>& signal) {
    signal.AddListener(ListenerFor<Args...>(Checked(command)));
    return command;
  }

  template <class C>
  static C* Checked(C* command) {
    if (command == nullptr) throw std::invalid_argument("JigCommandExtensions: the command is null");
    return command;
  }

  template <class... Args>
  static typename Sig<Args...>::Listener ListenerFor(JCommand<Args...>* command) {
    return Sig<Args...>::Listener::template Bind<&JCommand<Args...>::Execute>(command);
  }
};

}  // namespace Morvane::Library::JSignal
