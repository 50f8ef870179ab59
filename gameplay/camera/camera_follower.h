#pragma once

#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// Keeps the camera on the target on the chosen axes, with an offset, after every other
// per-frame update.
class CameraFollower : public host::Component {
 public:
  struct FollowAxis {
    bool x = false;
    bool y = false;
    bool z = false;
    bool Any() const { return x || y || z; }
    void Set(bool newX, bool newY, bool newZ) {
      x = newX;
      y = newY;
      z = newZ;
    }
  };

  static CameraFollower* Istance() { return istance_.Get(); }

  host::Ref<host::Component> target;
  host::Vec3 offset{0.0f, 6.0f, 0.0f};
  FollowAxis followAxis;

 protected:
  void OnCreate() override { istance_ = this; }
  void OnLateUpdate() override;

 private:
  static inline host::Ref<CameraFollower> istance_;
};
