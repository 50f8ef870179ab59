/*
 * Walks the appended steps by index: each step's continuation calls Next for the following one,
 * and when none is left the completion callback runs. Invoke keeps the steps, so a chain can be
 * run again from its first step.
 */
#include "core/actions/callback_chain.h"

#include <utility>

namespace Morvane::Library::Actions {

CallbackChain::CallbackChain() : state_(std::make_shared<State>()) {}

CallbackChain& CallbackChain::Append(Step step) {
  state_->_callbacks.push_back(std::move(step));
  return *this;
}

void CallbackChain::Invoke(std::function<void()> OnComplete) {
  state_->_index = 0;
  state_->continued = 0;
  ++state_->run;
  state_->_onComplete = std::move(OnComplete);
  Next(state_);
}

void CallbackChain::Next(const std::shared_ptr<State>& state) {
  if (state->_index == static_cast<int32_t>(state->_callbacks.size())) {
    if (state->_onComplete) state->_onComplete();
    return;
  }
  // The index moves on before the step runs, because a step may continue at once and re-enter
  // Next.
  const int32_t step = state->_index++;
  std::weak_ptr<State> weak = state;
  const uint32_t run = state->run;
  // The step may append to the chain, so it runs from a copy rather than from the list.
  Step current = state->_callbacks[static_cast<size_t>(step)];
  current([weak, run, expected = step + 1] {
    std::shared_ptr<State> alive = weak.lock();
    // The first step expects 1: its first call raises continued from 0 to 1, and a repeated call
    // finds 1 >= 1 and returns.
    if (!alive || alive->run != run || alive->continued >= expected) return;
    alive->continued = expected;
    Next(alive);
  });
}

}  // namespace Morvane::Library::Actions
