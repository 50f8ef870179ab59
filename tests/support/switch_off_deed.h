#pragma once

#include <functional>
#include <utility>

#include "host/scene/component.h"

namespace test_support {

// Does its deed the first time its object is switched off; the deed may destroy this very
// component, its object or whatever the switch-off was walking.
class SwitchOffDeed : public host::Component {
 public:
  std::function<void()> deed;

 protected:
  void OnDisable() override {
    if (deed) std::exchange(deed, nullptr)();
  }
};

}  // namespace test_support
