#pragma once

#include <functional>
#include <vector>

namespace host::inject {

// A container signal without payload. Its listeners are the commands bound to it; a
// listener may ask to be dropped after it ran.
class Signal {
 public:
  virtual ~Signal() = default;

  // Returns true to stay, false to be dropped after this dispatch.
  using Listener = std::function<bool()>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

  void Dispatch() {
    // Listeners bound while this dispatch runs wait for the next one.
    std::vector<Listener> current = listeners_;
    std::vector<Listener> kept;
    for (Listener& listener : current) {
      if (listener()) kept.push_back(std::move(listener));
    }
    listeners_ = std::move(kept);
  }

 private:
  std::vector<Listener> listeners_;
};

// A container command: made anew and injected for every run.
class Command {
 public:
  virtual ~Command() = default;
  virtual void Execute() = 0;
};

}  // namespace host::inject
