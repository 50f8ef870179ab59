#pragma once

#include "host/inject/context.h"
#include "host/inject/signal.h"

// The container signal that launches a context.
class StartSignal : public host::inject::Signal {};

// The common base of the game's contexts: its launch dispatches the context's start
// signal, which runs the start command bound to it once. The container's only command
// binder is the signal-command binder, so no rebinding is needed at core set-up.
class UberContext : public host::inject::Context {
 public:
  using host::inject::Context::Context;

 protected:
  void Launch() override;
};
