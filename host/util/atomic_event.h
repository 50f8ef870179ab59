#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "host/util/delegate.h"

namespace host {

// An ordered list of handlers whose add and remove may come from any thread. The list is
// an immutable snapshot swapped as a whole: AddAtomic and RemoveAtomic compare-and-swap
// until they win, Add and Remove are the plain read-modify-write for single-threaded
// callers. Add appends, Remove takes out the last equal handler, Raise calls the snapshot
// it read in order (handlers whose owner died are skipped).
template <class... A>
class AtomicEvent {
 public:
  using Handler = Delegate<void(A...)>;
  using List = std::vector<Handler>;

  void AddAtomic(const Handler& handler) {
    std::shared_ptr<const List> current = list_.load();
    for (;;) {
      auto next = Appended(current, handler);
      if (list_.compare_exchange_weak(current, std::move(next))) return;
    }
  }

  bool RemoveAtomic(const Handler& handler) {
    std::shared_ptr<const List> current = list_.load();
    for (;;) {
      auto next = Removed(current, handler);
      if (next == current) return false;
      if (list_.compare_exchange_weak(current, std::move(next))) return true;
    }
  }

  void Add(const Handler& handler) { list_.store(Appended(list_.load(), handler)); }

  bool Remove(const Handler& handler) {
    const auto current = list_.load();
    auto next = Removed(current, handler);
    if (next == current) return false;
    list_.store(std::move(next));
    return true;
  }

  void Raise(A... args) const {
    const auto snapshot = list_.load();
    if (!snapshot) return;
    for (const Handler& handler : *snapshot) {
      if (handler.IsAlive()) handler(args...);
    }
  }

  bool Empty() const { return Count() == 0; }
  size_t Count() const {
    const auto snapshot = list_.load();
    return snapshot ? snapshot->size() : 0;
  }
  void Clear() { list_.store(nullptr); }

 private:
  static std::shared_ptr<const List> Appended(const std::shared_ptr<const List>& current, const Handler& handler) {
    auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
    next->push_back(handler);
    return next;
  }
  // The same pointer back when there is nothing to remove; null for an emptied list.
  static std::shared_ptr<const List> Removed(const std::shared_ptr<const List>& current, const Handler& handler) {
    if (!current) return current;
    auto it = std::find(current->rbegin(), current->rend(), handler);
    if (it == current->rend()) return current;
    if (current->size() == 1) return nullptr;
    auto next = std::make_shared<List>(*current);
    next->erase(next->begin() + (std::distance(it, current->rend()) - 1));
    return next;
  }

  std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace host
