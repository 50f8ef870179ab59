#pragma once

#include <cstdint>

#include "core/toggles/toggle_state.h"
#include "host/util/delegate.h"

namespace Morvane::Library::ToggleSystem {

// On/off switches keyed by integer id. A switch keeps no state: Toggle hands the given
// state to every subscriber of the id through one queue shared by all ids, so a toggle
// made inside a callback runs after the deliveries already waiting. Subscribers are
// called in the order they subscribed; one whose owner has died is never called.
class Toggler {
 public:
  using ToggleMethod = host::Delegate<void(ToggleState)>;

  Toggler() = delete;

  static void SubscribeToggle(int32_t idToggle, const ToggleMethod& toggleMethod);
  static void UnsubscribeToggle(int32_t idToggle, const ToggleMethod& toggleMethod);
  static void Toggle(int32_t idToggle, ToggleState toggleState);

  template <auto Method, class C>
  static void SubscribeToggle(int32_t idToggle, C* object) {
    SubscribeToggle(idToggle, ToggleMethod::template Bind<Method>(object));
  }
  template <auto Method, class C>
  static void UnsubscribeToggle(int32_t idToggle, C* object) {
    UnsubscribeToggle(idToggle, ToggleMethod::template Bind<Method>(object));
  }
};

}  // namespace Morvane::Library::ToggleSystem
