#pragma once

#include <exception>
#include <string>

#include "core/signals/sig.h"
#include "host/log/log.h"

// Fires a signal whose listeners must not be able to stop the flow that fires it: a
// listener that throws is logged, the listeners queued behind it still run now (a fire of
// the bus's unused id 0 drains what is pending), and the caller goes on with its next step.
template <class... Args>
void GuardedFire(const Morvane::Library::JSignal::Sig<Args...>& signal, const Args&... payload) {
  try {
    signal.Fire(payload...);
    return;
  } catch (const std::exception& failure) {
    host::Log::Error(std::string("A listener failed: ") + failure.what());
  }
  const Morvane::Library::JSignal::Sig<Args...> drain;
  for (;;) {
    try {
      drain.Fire(payload...);
      return;
    } catch (const std::exception& failure) {
      host::Log::Error(std::string("A listener failed: ") + failure.what());
    }
  }
}
