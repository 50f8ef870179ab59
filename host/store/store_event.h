#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace host {

// A list of callbacks for the stores' rare error reports. Fire calls a copy of the
// list, so a listener may add or remove listeners (or cause another report) safely.
template <class... Args>
class StoreEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  ListenerId AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
  }

  bool RemoveListener(ListenerId id) {
    return std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; }) > 0;
  }

  size_t ListenerCount() const { return listeners_.size(); }

  void Fire(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) entry.second(args...);
  }

 private:
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace host
