#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "registry/pg_sig.h"

// Signal listeners a test adds as it goes and takes off again at its end, so no handler
// of a finished test is called by the next one.
class SignalListeners {
 protected:
  template <class... A, class F>
  void Listen(const pgSIG::Sig<A...>& signal, F&& handler) {
    static constexpr char tag = 0;
    auto listener = pgSIG::Sig<A...>::Listener::FromCallable(this, &tag, std::forward<F>(handler));
    signal.AddListener(listener);
    removals.push_back([signal, listener] { signal.RemoveListener(listener); });
  }

  void RemoveListeners() {
    for (auto& remove : removals) remove();
    removals.clear();
  }

 private:
  std::vector<std::function<void()>> removals;
};
