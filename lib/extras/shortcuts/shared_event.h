#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "host/util/delegate.h"

namespace Morvane::Library {

// An event whose handler list is replaced as a whole by compare-and-swap, so handlers
// may be added and removed from any thread; raising reads one snapshot and belongs to
// the main thread. Starts with one empty handler, so it is never empty.
template <class... A>
class SharedEvent {
 public:
  using Handler = host::Delegate<void(A...)>;
  using List = std::vector<Handler>;

  SharedEvent() : list_(std::make_shared<const List>(List{Handler::template Bind<&Nothing>()})) {}

  void Add(const Handler& handler) {
    Update([&](List& list) { list.push_back(handler); });
  }
  void Remove(const Handler& handler) {
    Update([&](List& list) {
      auto it = std::find(list.rbegin(), list.rend(), handler);
      if (it != list.rend()) list.erase(std::next(it).base());
    });
  }
  void Raise(A... args) const {
    const std::shared_ptr<const List> snapshot = list_.load();
    for (const Handler& handler : *snapshot) {
      if (handler.IsAlive()) handler(args...);
    }
  }
  size_t Count() const { return list_.load()->size(); }

 private:
  static void Nothing(A...) {}

  template <class F>
  void Update(F&& change) {
    std::shared_ptr<const List> current = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(*current);
      change(*next);
      if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace Morvane::Library
