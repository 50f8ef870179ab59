#pragma once

#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

#include "core/delivery/delivery_queue.h"
#include "host/util/delegate.h"

namespace Morvane::Library {

// Delivers the fires of one bus in queue order: a fire appends its listeners behind the
// pending deliveries and then drains them all, so delivery on one bus is breadth-first.
//
// The common case, a fire with nothing pending, walks the listener list in place instead
// of copying it into the queue. The walk gives way to the queue whenever the outcome
// could differ: before the list it walks is changed, when a listener fires this bus again
// and when a listener throws, the calls it still owes move to the queue with their
// payload, exactly as if they had been queued from the start.
template <class... Args>
class Dispatcher {
 public:
  using Listener = host::Delegate<void(Args...)>;
  using List = std::vector<Listener>;

  explicit Dispatcher(size_t queueCapacity) : queue_(queueCapacity) {}

  void Fire(const List* listeners, const Args&... payload) {
    if (walk_ == nullptr && queue_.Size() == 0) {
      Walk(listeners, payload...);
      return;
    }
    SetWalkAside();
    if (listeners != nullptr) {
      for (const Listener& listener : *listeners) queue_.Enqueue(listener, payload...);
    }
    queue_.Drain();
  }

  // Call before changing a listener list of this bus.
  void BeforeChange(List& listeners) {
    if (walk_ == nullptr || walk_->source != &listeners) return;
    SetWalkAside();
    // The call in progress runs from the list's storage; keep that storage alive until
    // the walk ends and let the table go on with a copy.
    retired_.push_back(std::move(listeners));
    listeners = retired_.back();
    walk_->source = nullptr;
  }

 private:
  struct WalkState {
    const List* source;  // the list the current call runs from, until it is retired
    size_t next;
    size_t end;
    std::tuple<const Args&...> payload;
    bool owing = true;  // the calls from `next` to `end` are still this walk's to make
  };

  void Walk(const List* listeners, const Args&... payload) {
    if (listeners == nullptr || listeners->empty()) return;
    WalkState walk{listeners, 0, listeners->size(), std::tuple<const Args&...>(payload...)};
    walk_ = &walk;
    try {
      // While the walk owes its calls the list is unchanged, so its storage and length
      // can stay in registers; only the progress is shared with nested calls.
      const Listener* listener = listeners->data();
      for (size_t i = 0, end = walk.end; i < end; ++i, ++listener) {
        walk.next = i + 1;
        if (listener->IsAlive()) (*listener)(payload...);
        if (!walk.owing) break;
      }
    } catch (...) {
      SetWalkAside();
      EndWalk();
      throw;
    }
    EndWalk();
    // Calls set aside because the list changed under the walk are still owed.
    queue_.Drain();
  }

  // Moves the calls the walk still owes to the queue, behind anything already pending.
  void SetWalkAside() {
    if (walk_ == nullptr || !walk_->owing) return;
    walk_->owing = false;
    for (size_t i = walk_->next; i < walk_->end; ++i) {
      std::apply([&](const Args&... values) { queue_.Enqueue((*walk_->source)[i], values...); },
                 walk_->payload);
    }
  }

  void EndWalk() {
    walk_ = nullptr;
    retired_.clear();
  }

  DeliveryQueue<Args...> queue_;
  WalkState* walk_ = nullptr;
  std::vector<List> retired_;
};

}  // namespace Morvane::Library
