#pragma once

#include <functional>
#include <utility>

#include "host/scene/component.h"

// Does its deed the first time its object is switched off.
struct SwitchOffDeed : host::Component {
  std::function<void()> deed;
  void OnDisable() override {
    if (deed) std::exchange(deed, nullptr)();
  }
};
