#pragma once

#include "registry/types/parking_info_to.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"

// The short squash of the character on every park; a park during a squash finishes it at
// once and starts a new one.
class CharOnPlatformAnimView : public host::Component {
 public:
  float Scale = 0.9f;
  float animationTime = 0.2f;

  void PlayCharOnPlatformAnim();
  void ResetInitialStuff();
  bool IsSquashing() const { return elapsed_ >= 0.0f; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OnParked(ParkingInfoTO) { PlayCharOnPlatformAnim(); }
  void SetVerticalScale(float y);

  host::Vec3 initialBodyLocalPos;
  float elapsed_ = -1.0f;
};
