#pragma once

#include "gameplay/session/loss_flow_services.h"
#include "host/math/vec2.h"
#include "host/schedule/scheduler.h"
#include "navigation/transit.h"
#include "navigation/units/common_screen_unit.h"

// The lose screen's lower panel, an overlay: it slides up into view and leaves at once.
// It enters by itself only on a return to the lose screen from a screen other than play,
// gift or gacha (those flows enter it after their offer rows), and leaves whenever the
// lose screen is left. Its delays are read by those other flows as well.
class LoseScreenInfUnit : public CommonScreenUnit, public ILosePanelTiming {
 public:
  float InDuration = 0.5f;
  float YposShown = -760.0f;
  host::Vec2 hidedPos{0.0f, -1200.0f};
  float FistDealy4ShowMe = 0.5f;
  float FirstShowDelay() const override { return FistDealy4ShowMe; }
  float OtherDealy4ShowMe = 0.2f;
  float delayAfterUpdateRils = 1.2f;

  IDUI ID() const override { return IDUI::M::S4bLoseInf; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override { CommonEnableBridges(); }
  void DisableBridges() override { CommonDisableBridges(); }

  bool IsSliding() const { return _slideElapsed >= 0; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void SetInitialState() override;

 private:
  void onTransUnit(Transit transit);
  // Sends a running slide to its end, its completion included.
  void CompleteSlide();
  void onShown();

  float _slideElapsed = -1;
  float _slideFromY = 0;
  host::ScheduledCall _enterLater;
};
