#pragma once

#include <cstddef>
#include <cstdint>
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

  constexpr explicit Dispatcher(size_t queueCapacity) : queue_(queueCapacity) {}

  // A fire with one listener and nothing pending makes its call at the fire site and
  // everything else stays out of line, so it costs little more than the call.
  [[gnu::always_inline]] void Fire(const List* listeners, const Args&... payload) {
    // One test for both: nothing is being walked and nothing is queued.
    if ((reinterpret_cast<uintptr_t>(walk_) | queue_.Size()) == 0) [[likely]] {
      Walk(listeners, payload...);
      return;
    }
    FireBehindPending(listeners, payload...);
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
    const Listener* next;  // in the source's storage
    // Where the walk stops: the end of its calls while it owes them, `next` once they have
    // been set aside, so that one test after each call both ends the loop and sees that.
    const Listener* end;
    std::tuple<const Args&...> payload;
    // The calls from `next` on are still this walk's to make; while they are, the list is
    // as it was when the walk began.
    bool owing = true;
  };

  [[gnu::always_inline]] void Walk(const List* listeners, const Args&... payload) {
    if (listeners == nullptr || listeners->empty()) return;
    const Listener* last = &listeners->back();
    if (last == listeners->data() && !last->OwnsCallable()) [[likely]] {
      if (last->OwnerAlive()) (*last)(payload...);
      return;
    }
    WalkMany(*listeners, payload...);
  }

  // The last call owes nothing after it, so it runs without a published walk: a fire or a
  // change of the list during it finds the bus idle, just as queued delivery would have
  // left it, and nothing of the list is read once the call has begun. A listener that
  // owns its callable is the exception and runs within the walk, so that a change of the
  // list during its call cannot free the callable while it runs.
  [[gnu::noinline]] void WalkMany(const List& listeners, const Args&... payload) {
    const Listener* last = &listeners.back();
    const bool lastRunsAlone = !last->OwnsCallable();
    const Listener* walkEnd = lastRunsAlone ? last : last + 1;
    if (!WalkPublished(listeners, walkEnd, payload...)) return;
    if (lastRunsAlone && last->OwnerAlive()) (*last)(payload...);
  }

  // Makes the calls up to `end`, at least one, with the walk published, so that nested
  // fires and changes of the list can take over the calls it still owes. Returns false
  // when they did: the calls from there on, `end` included, were delivered from the queue.
  bool WalkPublished(const List& listeners, const Listener* end, const Args&... payload) {
    const Listener* listener = listeners.data();
    WalkState walk{&listeners, listener, end, std::tuple<const Args&...>(payload...)};
    walk_ = &walk;
    try {
      // While the walk owes its calls the list is unchanged, so its storage can stay in
      // registers; only the progress is shared with nested calls.
      do {
        walk.next = listener + 1;
        // The lists keep no empty listener, so only the owner needs asking.
        if (listener->OwnerAlive()) [[likely]] (*listener)(payload...);
      } while (++listener != walk.end);
    } catch (...) {
      AbandonWalk();
      throw;
    }
    walk_ = nullptr;
    if (walk.owing) [[likely]] return true;
    // Only a walk set aside can have retired lists or left calls queued.
    FinishWalk();
    return false;
  }

  [[gnu::noinline]] void FireBehindPending(const List* listeners, const Args&... payload) {
    SetWalkAside();
    if (listeners != nullptr) {
      for (const Listener& listener : *listeners) queue_.Enqueue(listener, payload...);
    }
    queue_.Drain();
  }

  [[gnu::noinline, gnu::cold]] void AbandonWalk() {
    SetWalkAside();
    EndWalk();
  }

  // A walk set aside: lists may have been retired under it, and the calls it moved to the
  // queue are still owed.
  [[gnu::noinline]] void FinishWalk() {
    EndWalk();
    queue_.Drain();
  }

  // Moves the calls the walk still owes to the queue, behind anything already pending.
  void SetWalkAside() {
    if (walk_ == nullptr || !walk_->owing) return;
    walk_->owing = false;
    walk_->end = walk_->next;
    const List& source = *walk_->source;
    for (size_t i = static_cast<size_t>(walk_->next - source.data()); i < source.size(); ++i) {
      std::apply([&](const Args&... values) { queue_.Enqueue(source[i], values...); }, walk_->payload);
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
