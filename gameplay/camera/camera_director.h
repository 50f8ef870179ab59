#pragma once

#include "host/tween/curve.h"
#include "host/tween/ease.h"
#include "core/singletons/singo.h"
#include "host/scene/ref.h"
#include "navigation/transit.h"

// Slides the vertical camera offset when home comes in, when a game starts and when the
// character bursts. The transitions run on this component's frame update.
class CameraDirector : public Singo<CameraDirector> {
 public:
  float yStartOffsetForHome = 6.0f;
  float yEndOffsetForHome = 0.4f;
  float transitionHomeTime = 1.1f;
  host::AnimationCurve homeCurve = host::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float yOffsetForGP = 1.15f;
  float transitionGPTime = 1.0f;
  host::AnimationCurve gpCurve = host::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float yOffsetForLose = 3.5f;
  float transitionLoseTime = 0.9f;
  host::Ease loseEase = host::Ease::OutQuad;

  void SetCameraForHome();
  void SetCameraForGp();
  void SetCameraForLose();
  bool IsTransitioning() const { return kind_ != Kind::None; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  enum class Kind { None, Home, Gameplay, Lose };

  void OnTransit(Transit transit);
  void Begin(Kind kind, float from, float to, float duration);
  void SetOffsetY(float y);
  float OffsetY() const;

  Kind kind_ = Kind::None;
  float from_ = 0.0f;
  float to_ = 0.0f;
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
  float homeEnterIn_ = -1.0f;  // until the character counts as home, when not negative
};
