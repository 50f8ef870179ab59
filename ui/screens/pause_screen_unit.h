#pragma once

#include <cstdint>

#include "host/scene/ref.h"
#include "navigation/units/common_button_view.h"
#include "navigation/units/common_screen_unit.h"

// The pause screen. Its hide runs the white resume countdown and completes only when
// the countdown has ended, so the way back to play waits for the whole countdown.
class PauseScreenUnit : public CommonScreenUnit {
 public:
  // The dimming goes under the pause panel, on the pause's own layer.
  static constexpr int32_t PauseSortingLayer = 1040659105;
  static constexpr int32_t PauseSortingOrder = -10;

  host::Ref<CommonButtonView> ResumeButton;

  IDUI ID() const override { return IDUI::M::S3Pause; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override { CommonEnableBridges(); }
  void DisableBridges() override { CommonDisableBridges(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void BindButtonTaps();
  void ResumeButtonView();
  void OnAnimComplete();
};
