#pragma once

#include "host/scene/component.h"
#include "host/tween/ease.h"

// The character's lose animation: it spins away, rises and shrinks, then bursts into a
// puff; 1.2 s after the puff signal it ends the loss animation the loss flow waits on.
// That end is timed here, not by the tweens, so it comes whatever the eases do.
class CharLoseAnimView : public host::Component {
 public:
  static constexpr int32_t LossAnimationWall = 264001;
  static constexpr int32_t BurstSound = 3;
  static constexpr int32_t PuffSound = 17;

  float rotation = 720.0f;
  float duration = 1.0f;
  float durationMultipleEnd = 1.2f;
  host::Ease rotationEase = host::Ease::Linear;
  host::Ease scaleEase = host::Ease::InQuad;
  float puffParticleStartDurationPerc = 0.8f;
  float charMoveDeltaY = 4.0f;

  void Animate();
  bool IsAnimating() const { return elapsed_ >= 0.0f; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  float elapsed_ = -1.0f;
  bool puffed_ = false;
};
