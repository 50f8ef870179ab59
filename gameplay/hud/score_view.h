#pragma once

#include "gameplay/hud/overlay_unit_view.h"
#include "registry/types/parking_info_to.h"
#include "host/math/vec3.h"

// The running score, and where the score is counted: each park and growth adds to it.
class ScoreView : public OverlayUnitView {
 public:
  static constexpr float PunchDur = 0.25f;
  static inline host::Vec3 PunchScale{0.35f, 0.35f, 0.0f};

  int32_t goodScoreIncr = 1;
  int32_t perfectScoreIncr = 1;
  int32_t growScoreIncr = 2;

  ScoreView() : OverlayUnitView(IDUI::Indies::ScoreShower) {}

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnTransit(Transit transit) override;

 private:
  void OnCharParked(ParkingInfoTO info);
  void OnCharBeganGrowing();
  void OnScoreChanged(int32_t value);
  void SetText(const std::string& text);

  float punchElapsed_ = -1.0f;
};
