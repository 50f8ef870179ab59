#pragma once

#include "gameplay/hud/overlay_unit_view.h"
#include "host/scene/ref.h"
#include "host/tween/ease.h"

namespace host {
class ParticleSystem;
class TextRenderer;
}  // namespace host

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
  // Where the final score is written, from the scene; the text on the view's own object
  // when left empty.
  host::Ref<host::TextRenderer> scoreText;
  // Each part bounces once as it appears.
  float punchScale = 0.35f;
  float punchDur = 0.15f;
  int punchVibrato = 1;
  float punchElast = 10.0f;
  host::Ease punchEase = host::kDefaultEase;

  NewRecordView() : OverlayUnitView(IDUI::Indies::NewRecordShower) {}

  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  bool IsAnimating() const { return elapsed_ >= 0.0f; }
  const std::string& ScoreText() const { return scoreText_; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnTransit(Transit transit) override;

 private:
  void ShowParts(bool shown);
  void Celebrate();
  void PlayConfetti();
  void Punch(host::Component& part);

  std::string scoreText_;
  float elapsed_ = -1.0f;  // time into the sequence, when it runs
  bool celebrated_ = false;
  bool confettiPlayed_ = false;
  host::Ref<host::ParticleSystem> confettiParticle;  // the first emitter among the children
  OnCompleted pending_;
};
