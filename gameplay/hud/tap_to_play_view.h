#pragma once

#include "host/scene/component.h"
#include "navigation/transit.h"

// The tap-to-play text on the home screen, blinking while home is shown; the first time
// it waits a little longer before it starts.
class TapToPlayView : public host::Component {
 public:
  float initialAlphaDelay = 0.1f;
  float alphaDuration = 1.2f;
  float firstEnteringDelay = 1.0f;
  float targetAlpha = 1.0f;
  bool firstEnterDone = false;

  void PopIn();
  void PopOut();
  bool IsBlinking() const { return running_; }
  float Alpha() const { return alpha_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OnTransit(Transit transit);
  void SetAlpha(float alpha);

  bool running_ = false;
  float elapsed_ = 0.0f;
  float startDelay_ = 0.0f;
  float alpha_ = 0.0f;
};
