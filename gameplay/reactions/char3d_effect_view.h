#pragma once

#include "registry/types/game_over_type.h"
#include "registry/types/parking_info_to.h"
#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "navigation/transit.h"

// The character's shadow below and beside it: it bounces under the character at every
// park and vanishes when the game is lost. The shadow sprite is the first below the view.
class Char3D_EffectView : public host::Component {
 public:
  host::Color charShadowAlpha{0, 0, 0, 0.17f};
  host::Vec2 charShadowOffsetTransformZero{0, -1};
  host::Vec2 charShadowOffsetTransform;

  void InitShadow();
  void InitEffect() { InitShadow(); }
  bool ShadowOn() const;
  // The shadow picture, when the view has one.
  host::SpriteRenderer* ShadowSprite() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OnParked(ParkingInfoTO);
  void OnLost(GameOverType);
  void OnTransit(Transit transit);
  host::Component* Shadow() const;

  float bounceElapsed_ = -1.0f;
};
