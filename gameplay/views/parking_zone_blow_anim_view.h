#pragma once

#include <functional>

#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/tween/tween.h"

// The zone a growth pushes aside: it flies ExplosionForce units straight away from the
// character in AnimationTime, turning once (clockwise when it lies to the character's
// right, not at all when straight above or below), then hands back through onComplete.
// Sits on the zone's root object and moves that object.
class ParkingZoneBlowAnimView : public host::Component {
 public:
  static constexpr float ExplosionForce = 20.0f;
  static constexpr float RotationForce = 360.0f;
  static constexpr float AnimationTime = 1.0f;

  void DoBlowAnimation(std::function<void()> onComplete);
  // Ends a flight silently, without its completion: the zone is leaving some other way.
  void Stop();
  bool IsBlowing() const { return sequence_.IsActive(); }

  // The flight's direction, a unit vector (zero when the two positions coincide), and
  // the turn about z it makes from there.
  static host::Vec3 Direction(host::Vec3 from, host::Vec3 to);
  static float Turn(host::Vec3 direction);

 protected:
  void OnDisable() override;

 private:
  void Complete();

  host::Sequence sequence_;
  std::function<void()> onComplete_;
};
