#pragma once

#include "host/render/box_collider_2d.h"
#include "host/scene/component.h"

// Removes its object once it leaves the play area's bounds (the trigger named
// "KillBounds_NOCU"), so pieces flung off screen do not pile up.
class KillBoundsDestroyer : public host::Component, public host::TriggerReceiver2D {
 public:
  static constexpr const char* KillBoundsName = "KillBounds_NOCU";

  void OnTriggerExit2D(host::BoxCollider2D& other) override;
};
