#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include "core/delivery/dispatcher.h"
#include "host/util/everlasting.h"
#include "core/delivery/listener_list.h"
#include "host/util/delegate.h"

namespace Morvane::Library::JSignal {

// The record-keyed bus: the record type T is the signal. Each queued delivery keeps its
// own copy of the record of the fire that queued it, and every listener gets a copy of
// its own, so what one listener does to its record is seen by nobody else.
template <class T>
class JSignall {
  static_assert(std::is_copy_constructible_v<T>, "a record signal is passed by value");

 public:
  using Listener = host::Delegate<void(T)>;

  JSignall() = delete;

  static void AddListener(const Listener& listener) {
    State& bus = Bus();
    if (!bus.TypedSignalsTable) {
      bus.TypedSignalsTable.emplace();
      bus.TypedSignalsTable->reserve(DefaultListenerCapacity);
    }
    ListenerList::AddUnique(*bus.TypedSignalsTable, listener, BeforeChange());
  }

  static void RemoveListener(const Listener& listener) {
    State& bus = Bus();
    if (bus.TypedSignalsTable) {
      ListenerList::RemoveEqual(*bus.TypedSignalsTable, listener, BeforeChange());
    }
  }

  static void Fire(const T& signal) {
    State& bus = Bus();
    bus.TypedCallbacksQueue.Fire(bus.TypedSignalsTable ? &*bus.TypedSignalsTable : nullptr, signal);
  }

  template <auto Method, class C>
  static void AddListener(C* object) {
    AddListener(Listener::template Bind<Method>(object));
  }
  template <auto Method, class C>
  static void RemoveListener(C* object) {
    RemoveListener(Listener::template Bind<Method>(object));
  }

 private:
  static constexpr size_t DefaultSignalCapacity = 100;
  static constexpr size_t DefaultListenerCapacity = 10;

  struct State {
    // Absent until the first AddListener, then kept for the run even when emptied.
    std::optional<std::vector<Listener>> TypedSignalsTable;
    Dispatcher<T> TypedCallbacksQueue{DefaultSignalCapacity};
  };

  static auto BeforeChange() {
    return [](std::vector<Listener>& list) { Bus().TypedCallbacksQueue.BeforeChange(list); };
  }

  // Built at compile time and never destroyed, as the id-keyed buses are.
  static State& Bus() { return bus_.Get(); }

  static constinit inline host::Everlasting<State> bus_{};
};

}  // namespace Morvane::Library::JSignal
