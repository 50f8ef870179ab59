#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace host::inject {

// A container signal without payload. Its listeners are the commands bound to it; a
// listener may ask to be dropped after it ran.
class Signal {
 public:
  Signal() = default;
  virtual ~Signal() { state_->gone = true; }
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  // Returns true to stay, false to be dropped after this dispatch.
  using Listener = std::function<bool()>;

  void AddListener(Listener listener) { state_->listeners.push_back({state_->nextId++, std::move(listener)}); }

  void Dispatch() {
    // The listeners live in a block the dispatch holds: a command may tear down whatever
    // owns this signal. Then the dispatch stops, as the rest were bound to what is gone.
    const std::shared_ptr<State> state = state_;
    // Listeners bound while this dispatch runs wait for the next one.
    const std::vector<Entry> current = state->listeners;
    for (const Entry& entry : current) {
      const bool stays = entry.listener();
      if (state->gone) return;
      if (!stays) std::erase_if(state->listeners, [&](const Entry& e) { return e.id == entry.id; });
    }
  }

 private:
  struct Entry {
    uint64_t id;
    Listener listener;
  };
  struct State {
    std::vector<Entry> listeners;
    uint64_t nextId = 0;
    bool gone = false;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A container command: made anew and injected for every run.
class Command {
 public:
  virtual ~Command() = default;
  virtual void Execute() = 0;
};

}  // namespace host::inject
