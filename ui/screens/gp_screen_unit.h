/*
 * Declares an overlay unit that starts hidden and forwards its bridge switches to the common ones.
 */
#pragma once

#include "navigation/units/common_screen_unit.h"

// The in-game overlay: appears and goes at once.
class GPScreenUnit : public CommonScreenUnit {
 public:
  IDUI ID() const override { return IDUI::M::S2GP; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override { CommonEnableBridges(); }
  void DisableBridges() override { CommonDisableBridges(); }

 protected:
  // Sets visibility alone; the bridges are switched by Show and Hide.
  void SetInitialState() override { VisuOff(); }
};
