#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "host/log/log.h"

namespace Morvane::Library {

inline std::string DescribeFailure(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

// Runs every callback even when one throws: a failing callback must not strand the flows
// waiting behind it. Each failure is logged; the first one is rethrown after all have run.
template <class Callbacks>
void RunCallbacks(const Callbacks& callbacks, std::string_view service) {
  std::exception_ptr first;
  for (const auto& callback : callbacks) {
    if (!callback.IsAlive()) continue;
    try {
      callback();
    } catch (...) {
      host::Log::Error(std::string(service) + ": a wait callback failed: " + DescribeFailure(std::current_exception()));
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace Morvane::Library
