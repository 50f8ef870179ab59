#pragma once

#include "host/scene/component.h"
#include "host/util/event.h"

// Raises OnTouchStart once in a frame in which any touch began, however many did.
class GameInputListener : public host::Component {
 public:
  static inline host::Event<> OnTouchStart;

 protected:
  void OnUpdate() override;
};
