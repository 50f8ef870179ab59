#pragma once

#include "gameplay/hud/overlay_unit_view.h"
#include "host/scene/ref.h"

// The new-record celebration on the lose screen. Shown with MultiFrame it holds wall
// 264002 for its whole animation, so the offer rows wait for it.
class NewRecordView : public OverlayUnitView {
 public:
  static constexpr int32_t NewRecordAnimationWall = 264002;
  static constexpr int32_t RecordSound = 230;

  float animDelay1 = 0.05f;
  float animDelay2 = 0.15f;
  float animDuration = 0.7f;
  host::Ref<host::Component> ScoreGO, TextGO, CrownGO;  // the three parts, set by the scene

  NewRecordView() : OverlayUnitView(IDUI::Indies::NewRecordShower) {}

  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  bool IsAnimating() const { return elapsed_ >= 0.0f; }
  const std::string& ScoreText() const { return scoreText_; }

 protected:
  void OnUpdate() override;
  void OnTransit(Transit transit) override;

 private:
  void ShowParts(bool shown);
  void Celebrate();

  std::string scoreText_;
  float elapsed_ = -1.0f;  // time into the sequence, when it runs
  bool celebrated_ = false;
  OnCompleted pending_;
};
