#pragma once

#include <cstdint>

#include "core/signals/jig_ids.h"
#include "core/signals/jsignal.h"

namespace Morvane::Library::JSignal {

// A signal handle: a plain value holding one id. Its operations forward to the bus of
// its payload types, so a copy names the same signal, and a handle left at its zero
// value names signal 0 of its bus. Sig<> carries no payload.
template <class... Args>
class Sig final {
 public:
  using Listener = typename JSignal<Args...>::Listener;

  constexpr Sig() = default;
  // With autoId the handle takes a fresh id and ignores `id`.
  explicit Sig(bool autoId, int32_t id = 0) : _id(autoId ? Reserved::JigIds::GetNewId() : id) {}

  void AddListener(const Listener& listener) const { JSignal<Args...>::AddListener(_id, listener); }
  void RemoveListener(const Listener& listener) const {
    JSignal<Args...>::RemoveListener(_id, listener);
  }
  [[gnu::always_inline]] void Fire(const Args&... payload) const { JSignal<Args...>::Fire(_id, payload...); }

  // The common case written once: a component's method as the listener.
  template <auto Method, class C>
  void AddListener(C* object) const {
    AddListener(Listener::template Bind<Method>(object));
  }
  template <auto Method, class C>
  void RemoveListener(C* object) const {
    RemoveListener(Listener::template Bind<Method>(object));
  }

  int32_t Id() const { return _id; }

 private:
  int32_t _id = 0;
};

}  // namespace Morvane::Library::JSignal
