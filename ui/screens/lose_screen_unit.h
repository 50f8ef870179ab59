#pragma once

#include "navigation/units/common_screen_unit.h"

// The lose screen's upper part: shown and hidden by scale, at once.
class LoseScreenUnit : public CommonScreenUnit {
 public:
  IDUI ID() const override { return IDUI::M::S4Lose; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override { CommonEnableBridges(); }
  void DisableBridges() override { CommonDisableBridges(); }

 protected:
  void SetInitialState() override { VisuLocalScale0(); }
};
