#pragma once

#include "host/scene/component.h"
#include "navigation/transit.h"

namespace host {
class ClipAnimator;
class SpriteRenderer;
}  // namespace host
class Char3D_EffectView;

// The character breathing on the home screen. The breathing is authored in the animation
// controller on this object; leaving home stops it, and starting a game also undoes what
// it left in the character's scale and shadow.
class CharIdleHomeAnim : public host::Component {
 public:
  static constexpr const char* IDLING = "Idling";
  static constexpr const char* FORCE_DISABLE = "Force Disable";
  static constexpr int CHAR_BODY_FIXON = 0;

  void DORespiroAnim();
  void StartIdling() { DORespiroAnim(); }
  void EnableAnimator();
  void DisableAnimator();
  void DOIdleOut() {}

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnTransit(Transit transit);
  void StopIdling();
  void RestoreForGame();
  host::ClipAnimator* Animator() const;
  Char3D_EffectView* EffectView() const;
};
