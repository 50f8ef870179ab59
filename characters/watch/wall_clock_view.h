#pragma once

#include <chrono>

#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class Transform;
}

namespace Kovra::Timex {

// Three hands that show the device's local time, set every frame while enabled.
class WallClockView : public host::Component {
 public:
  host::Ref<host::Transform> Big;    // minutes
  host::Ref<host::Transform> Small;  // hours
  host::Ref<host::Transform> Red;    // seconds

  struct HandAngles {
    float hour = 0;
    float minute = 0;
    float second = 0;
  };
  // Degrees about z, clockwise as negative, for a local time of day (not negative).
  static HandAngles AnglesAt(std::chrono::milliseconds sinceMidnight);

  // Puts the hands at the local time now.
  void SetHands();

 protected:
  void OnStart() override;
  void OnUpdate() override { SetHands(); }
};

}  // namespace Kovra::Timex
