#pragma once

#include <cstdint>
#include <vector>

#include "core/delivery/dispatcher.h"
#include "host/util/everlasting.h"
#include "core/delivery/int_table.h"
#include "core/delivery/listener_list.h"
#include "core/signals/int_comparer.h"
#include "core/signals/jig_ids.h"
#include "host/util/delegate.h"

namespace Morvane::Library::JSignal {

// The synchronous signal bus. Every distinct list of payload types is a bus of its own
// (JSignal<> carries the signals without payload), with its own listener table and its
// own delivery queue. Fire queues the id's listeners behind whatever is still pending on
// the bus and drains the queue, so delivery on one bus is breadth-first while a fire on
// another bus is delivered at once, inside the calling listener.
template <class... Args>
class JSignal {
 public:
  using Listener = host::Delegate<void(Args...)>;

  JSignal() = delete;

  static void AddListener(int32_t signalID, const Listener& listener) {
    std::vector<Listener>& list = Bus().signalTable.FindOrAdd(signalID, [] {
      std::vector<Listener> made;
      made.reserve(kListenerCapacity);
      return made;
    });
    ListenerList::AddUnique(list, listener, BeforeChange());
  }

  // The id keeps its (possibly empty) list for the rest of the run.
  static void RemoveListener(int32_t signalID, const Listener& listener) {
    if (std::vector<Listener>* list = Bus().signalTable.Find(signalID)) {
      ListenerList::RemoveEqual(*list, listener, BeforeChange());
    }
  }

  // A listener's exception passes out of every enclosing fire; the deliveries still
  // queued run first at the next fire on this bus, with their own payloads.
  [[gnu::always_inline]] static void Fire(int32_t signalID, const Args&... payload) {
    State& bus = Bus();
    bus.CallbacksQueue.Fire(bus.signalTable.Find(signalID), payload...);
  }

 private:
  static constexpr bool kParameterless = sizeof...(Args) == 0;
  static constexpr size_t DefaultSignalCapacity = 100;
  static constexpr size_t DefaultListenerCapacity = 10;
  static constexpr size_t DefaultCapacity = 10;
  static constexpr size_t kTableCapacity = kParameterless ? DefaultSignalCapacity : DefaultCapacity;
  static constexpr size_t kListenerCapacity =
      kParameterless ? DefaultListenerCapacity : DefaultCapacity;

  struct State {
    IntTable<std::vector<Listener>, Reserved::IntComparer, Reserved::JigIds::kFirstId> signalTable{
        kTableCapacity, Reserved::IntComparer::Instance()};
    Dispatcher<Args...> CallbacksQueue{kTableCapacity};
  };

  static auto BeforeChange() {
    return [](std::vector<Listener>& list) { Bus().CallbacksQueue.BeforeChange(list); };
  }

  // Built at compile time and never destroyed, so a bus is ready for handles used during
  // static set-up and tear-down alike, and a fire does not check whether it was made yet.
  [[gnu::always_inline]] static State& Bus() { return bus_.Get(); }

  static constinit inline host::Everlasting<State> bus_{};
};

}  // namespace Morvane::Library::JSignal
