#pragma once

#include "shell/inject/uber_context.h"
#include "host/inject/injection_binder.h"
#include "host/inject/signal.h"

class GlobalContextStartCommand : public host::inject::Command {
 public:
  void Execute() override {}
};

// The application-wide bindings: the free-gift timer model, the product-delivery
// objects and the offer-row services, each one instance shared across contexts.
class GlobalContext : public UberContext {
 public:
  using UberContext::UberContext;

 protected:
  void MapBindings() override;
};

void ProductBindings(host::inject::InjectionBinder& binder);
void RilsBindings(host::inject::InjectionBinder& binder);
