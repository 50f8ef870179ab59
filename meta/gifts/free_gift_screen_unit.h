#pragma once

#include "host/math/vec2.h"
#include "host/tween/tween.h"
#include "navigation/units/common_screen_unit.h"

// The free-gift screen: its visual root shows at once and hides at once.
class FreeGiftScreenUnit : public CommonScreenUnit {
 public:
  // Whether a gift was opened during this visit; reset at every show.
  static inline bool wasGiftOpened = false;

  IDUI ID() const override { return IDUI::M::S8Gift; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override { CommonEnableBridges(); }
  void DisableBridges() override { CommonDisableBridges(); }

 protected:
  void SetInitialState() override { VisuLocalScale0(); }
};

// The gift screen's lower panel with the continue button: it slides up, leaves at once.
class FreeGiftScreenUIInfUnit : public CommonScreenUnit {
 public:
  float InDuration = 0.5f;
  float YposShown = -580.0f;
  float YposHided = -1200.0f;
  host::Vec2 posHided{0.0f, -1200.0f};
  float dealy4ShowMe = 3.0f;
  float dealy4ShowMeWhenNoVideo = 0.8f;

  IDUI ID() const override { return IDUI::M::S8cGiftInf; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override { CommonEnableBridges(); }
  void DisableBridges() override { CommonDisableBridges(); }

 protected:
  void OnCreate() override;
  void SetInitialState() override;

 private:
  host::Tween slide;
};
