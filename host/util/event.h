#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "host/util/delegate.h"

namespace host {

// An ordered list of handlers: Add appends (the same handler may be added twice),
// Remove takes out the last equal one, Raise calls a snapshot in order so handlers may
// add or remove handlers while it runs. Handlers whose owner died are skipped and
// dropped. An empty event does nothing.
//
// A handler may destroy the event itself (typically by destroying the object that owns
// it): everything a raise walks lives in a shared block that the raise holds on to, so
// the walk finishes over its snapshot and the dead event is never touched again.
template <class... A>
class Event {
 public:
  using Handler = Delegate<void(A...)>;

  Event() = default;
  Event(const Event& other) {
    if (other.state_ && !other.state_->handlers.empty()) Shared().handlers = other.state_->handlers;
  }
  Event& operator=(const Event& other) {
    if (this == &other) return *this;
    if (other.state_ && !other.state_->handlers.empty()) {
      Shared().handlers = other.state_->handlers;
    } else if (state_) {
      state_->handlers.clear();
    }
    return *this;
  }
  Event(Event&& other) noexcept : state_(std::move(other.state_)) {}
  Event& operator=(Event&& other) noexcept {
    if (this == &other) return *this;
    Orphan();
    state_ = std::move(other.state_);
    return *this;
  }
  ~Event() { Orphan(); }

  void Add(Handler handler) { Shared().handlers.push_back(std::move(handler)); }

  bool Remove(const Handler& handler) {
    if (!state_) return false;
    auto& handlers = state_->handlers;
    auto it = std::find(handlers.rbegin(), handlers.rend(), handler);
    if (it == handlers.rend()) return false;
    handlers.erase(std::next(it).base());
    return true;
  }

  bool Contains(const Handler& handler) const {
    return state_ && std::find(state_->handlers.begin(), state_->handlers.end(), handler) != state_->handlers.end();
  }

  void Raise(A... args) {
    if (Empty()) return;
    // Held for the whole walk: the event may be gone when a handler returns.
    const std::shared_ptr<State> state = state_;
    // The outermost raise reuses one buffer; only a nested raise of the same event pays
    // for a fresh copy.
    std::vector<Handler> nested;
    std::vector<Handler>& snapshot = state->depth == 0 ? state->scratch : nested;
    snapshot.assign(state->handlers.begin(), state->handlers.end());
    ++state->depth;
    struct DepthGuard {
      State& state;
      std::vector<Handler>& snapshot;
      ~DepthGuard() {
        --state.depth;
        snapshot.clear();
      }
    } guard{*state, snapshot};
    bool sawDead = false;
    for (const Handler& handler : snapshot) {
      if (!handler.IsAlive()) {
        sawDead = true;
        continue;
      }
      handler(args...);
    }
    if (sawDead && !state->orphaned) DropDead(*state);
  }

  void Clear() {
    if (state_) state_->handlers.clear();
  }
  bool Empty() const { return !state_ || state_->handlers.empty(); }
  size_t Count() const { return state_ ? state_->handlers.size() : 0; }

 private:
  struct State {
    std::vector<Handler> handlers;
    std::vector<Handler> scratch;
    int depth = 0;
    bool orphaned = false;  // the event that made it is gone
  };

  State& Shared() {
    if (!state_) state_ = std::make_shared<State>();
    return *state_;
  }
  void Orphan() {
    if (state_) state_->orphaned = true;
  }
  static void DropDead(State& state) {
    state.handlers.erase(std::remove_if(state.handlers.begin(), state.handlers.end(),
                                        [](const Handler& h) { return !h.IsAlive(); }),
                         state.handlers.end());
  }

  std::shared_ptr<State> state_;
};

}  // namespace host
