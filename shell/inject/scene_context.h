#pragma once

#include "shell/inject/uber_context.h"
#include "host/inject/signal.h"

class SceneStartCommand : public host::inject::Command {
 public:
  void Execute() override {}
};

// The scene's bindings: the two screen flows that lead back to the lose screen.
class SceneContext : public UberContext {
 public:
  using UberContext::UberContext;

 protected:
  void MapBindings() override;
};
