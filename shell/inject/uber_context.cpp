/*
 * Launches the base context first, then dispatches the start signal from its binder.
 */
#include "shell/inject/uber_context.h"

void UberContext::Launch() {
  host::inject::Context::Launch();
  injectionBinder().GetInstance<StartSignal>()->Dispatch();
}
