/*
 * Ends a routine's life: an escaping error goes to the log, and the owning Routine destroys the
 * coroutine frame.
 */
#include "host/schedule/routine.h"

#include <exception>
#include <string>

#include "host/log/log.h"

namespace host {

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    // Rethrows the exception being handled so that its type can be told.
    throw;
  } catch (const std::exception& error) {
    Log::Error(std::string("A routine stopped on an error: ") + error.what());
  } catch (...) {
    Log::Error("A routine stopped on an unknown error");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    // Emptying other keeps the frame from being destroyed twice.
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace host
