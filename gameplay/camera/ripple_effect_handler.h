#pragma once

#include "host/math/vec2.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// A screen-space ripple drawn by the platform. The point is normalised to the screen with
// its y axis running downwards.
class IRippleImageEffect {
 public:
  virtual ~IRippleImageEffect() = default;
  virtual void PlayRipple(host::Vec2 normalisedPoint) = 0;
};

// Starts the ripple effect that sits on this object at a world point, for components that
// want the screen to ripple where something happened.
class RippleEffectHandler : public host::Component {
 public:
  static void DoRippleEffect(host::Vec2 position);
  static void TestRipple() {}

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static inline IRippleImageEffect* rippleEffect = nullptr;
  static inline host::Ref<const RippleEffectHandler> owner;  // the handler that found it
};
