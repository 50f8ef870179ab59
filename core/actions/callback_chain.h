#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Morvane::Library::Actions {

// Runs asynchronous steps strictly one after another: each step is handed a continuation
// and the next step starts only when that is called. A step that never continues stops
// the chain there. Continuations are one-shot and hold the chain weakly, so a late or
// repeated call, or one made after the chain was destroyed, does nothing.
class CallbackChain {
 public:
  using Continuation = std::function<void()>;
  using Step = std::function<void(Continuation)>;

  CallbackChain();

  CallbackChain& Append(Step step);
  void Invoke(std::function<void()> OnComplete);

 private:
  struct State {
    std::vector<Step> _callbacks;
    int32_t _index = 0;
    uint32_t run = 0;  // a new Invoke makes the continuations of the previous run stale
    int32_t continued = 0;  // steps whose continuation has been used in this run
    std::function<void()> _onComplete;
  };

  static void Next(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};

}  // namespace Morvane::Library::Actions
