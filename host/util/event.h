#pragma once

#include <algorithm>
#include <vector>

#include "host/util/delegate.h"

namespace host {

// An ordered list of handlers: Add appends (the same handler may be added twice),
// Remove takes out the last equal one, Raise calls a snapshot in order so handlers may
// add or remove handlers while it runs. Handlers whose owner died are skipped and
// dropped. An empty event does nothing.
template <class... A>
class Event {
 public:
  using Handler = Delegate<void(A...)>;

  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }

  bool Remove(const Handler& handler) {
    auto it = std::find(handlers_.rbegin(), handlers_.rend(), handler);
    if (it == handlers_.rend()) return false;
    handlers_.erase(std::next(it).base());
    return true;
  }

  bool Contains(const Handler& handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
  }

  void Raise(A... args) {
    if (handlers_.empty()) return;
    // The outermost raise reuses one buffer; only a nested raise of the same event pays
    // for a fresh copy.
    std::vector<Handler> nested;
    std::vector<Handler>& snapshot = depth_ == 0 ? scratch_ : nested;
    snapshot.assign(handlers_.begin(), handlers_.end());
    ++depth_;
    struct DepthGuard {
      int& depth;
      std::vector<Handler>& snapshot;
      ~DepthGuard() {
        --depth;
        snapshot.clear();
      }
    } guard{depth_, snapshot};
    bool sawDead = false;
    for (const Handler& handler : snapshot) {
      if (!handler.IsAlive()) {
        sawDead = true;
        continue;
      }
      handler(args...);
    }
    if (sawDead) DropDead();
  }

  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  size_t Count() const { return handlers_.size(); }

 private:
  void DropDead() {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [](const Handler& h) { return !h.IsAlive(); }),
                    handlers_.end());
  }

  std::vector<Handler> handlers_;
  std::vector<Handler> scratch_;
  int depth_ = 0;
};

}  // namespace host
