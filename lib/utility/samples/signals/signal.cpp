/*
 * Runs the process-wide debug hooks; each call site holds its hook through a local shared pointer,
 * so replacing it from another thread cannot destroy it mid-call.
 */
#include "lib/utility/samples/signals/signal.h"

#include "host/log/log.h"

namespace Kovra::Examples::x3278 {

BaseSignal::BaseSignal() {
  // The derived signal is not constructed yet, so a hook must not call its pure virtual methods
  // here.
  if (const auto hook = instanceCreated_.load()) (*hook)(*this);
}

void BaseSignal::OnPreAdd(const void* callback) {
  if (const auto hook = preAdd_.load()) (*hook)(*this, callback);
}

void BaseSignal::OnPreDispatched() {
  if (const auto hook = preDispatch_.load()) (*hook)(*this);
}

void BaseSignal::EnableLeakValidationLogging() {
  SetDebugPreDispatch([](BaseSignal& signal) { signal.LogValidationFailures(); });
}

void BaseSignal::EnableMultiAddValidationLogging() {
  // Runs before the append and only warns; the add still goes ahead.
  SetDebugPreAdd([](BaseSignal& signal, const void* callback) {
    if (signal.ContainsErased(callback)) host::Log::Warning("Signal: a callback that is already registered was added again");
  });
}

}  // namespace Kovra::Examples::x3278
