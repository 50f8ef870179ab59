#pragma once

#include <memory>
#include <type_traits>

#include "host/inject/injection_binder.h"
#include "host/inject/signal.h"

namespace host::inject {

// Binds container signals to commands. The signal is bound as a single instance of this
// context (never taken from the shared bindings), so components that receive it by injection dispatch the very signal the
// commands listen to; each dispatch makes the command, injects it and runs it.
class SignalCommandBinder {
 public:
  explicit SignalCommandBinder(InjectionBinder& injectionBinder) : injectionBinder_(injectionBinder) {}

  template <class S, class C>
  void Bind(bool once = false) {
    static_assert(std::is_base_of_v<Signal, S> && std::is_base_of_v<Command, C>);
    if (!injectionBinder_.HasLocalBinding<S>()) injectionBinder_.BindValue(std::make_shared<S>());
    InjectionBinder* binder = &injectionBinder_;
    injectionBinder_.GetInstance<S>()->AddListener([binder, once] {
      C command;
      binder->Inject(command);
      command.Execute();
      return !once;
    });
  }

 private:
  InjectionBinder& injectionBinder_;
};

}  // namespace host::inject
