#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "core/delivery/ring_queue.h"
#include "host/util/delegate.h"

namespace Morvane::Library {

// The pending calls of one bus. Each entry keeps its own copy of the payload it was
// queued with, so a delivery made later by another fire (a nested one, or the next fire
// after a listener threw) still receives the values of the fire that queued it. An entry
// whose owner has been destroyed since it was queued is dropped instead of called.
template <class... Args>
class DeliveryQueue {
 public:
  using Listener = host::Delegate<void(Args...)>;

  constexpr explicit DeliveryQueue(size_t capacity) : entries_(capacity) {}

  void Enqueue(const Listener& listener, const Args&... payload) {
    entries_.Push(Entry{listener, std::tuple<Args...>(payload...)});
  }

  // Runs entries oldest first until the queue is empty, including entries queued by the
  // calls themselves. A listener's exception passes out; the entries behind it stay
  // queued for the next drain.
  void Drain() {
    while (!entries_.Empty()) {
      Entry entry = entries_.PopFront();
      if (!entry.listener.IsAlive()) continue;
      std::apply(entry.listener, std::move(entry.payload));
    }
  }

  size_t Size() const { return entries_.Size(); }

 private:
  struct Entry {
    Listener listener;
    std::tuple<Args...> payload;
  };

  RingQueue<Entry> entries_;
};

}  // namespace Morvane::Library
