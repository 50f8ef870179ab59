#pragma once

#include <string_view>

#include "host/math/color.h"
#include "host/render/clip_animator.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/schedule/scheduler.h"
#include "host/tween/tween.h"
#include "host/ui/ui_text.h"
#include "registry/types/tutorial_state.h"

// The curtain of a lesson: slides in with the lesson's text and a blinking fingerprint,
// and out again after the park. Its two walls hold the tutorial until each slide ends.
class TutorialView : public host::Component, public host::AnimationEventReceiver {
 public:
  static constexpr int32_t EnteringWall = 264060;
  static constexpr int32_t LeavingWall = 264061;

  host::Ref<host::SceneObject> fingerPrint;
  float fadeOutFingerDur = 0.3f;
  float fadeOutFingerDurPillow = 0.1f;
  bool lerpAlphaInsteadOfColor = true;
  float minAlpha = 0.2f;
  float pasrPauseA = 0, pasrAttackA = 0.4f, pasrSustainA = 0.8f, pasrReleaseA = 0.9f;
  host::Color ColorLearp1{1, 1, 1, 1};
  host::Color ColorLearp2{1, 1, 1, 1};
  float pasrPauseC = 0.1f, pasrAttackC = 0.4f, pasrSustainC = 0.8f, pasrReleaseC = 0.9f;

  void OnCourtainEnteredInScene();
  void OnCourtainExitFromScene();
  void OnAnimationEvent(std::string_view operation) override;
  bool IsBlinking() const { return colorLerpActive; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OnToggleOn(TutorialState state);
  void OnToggleOff();
  void SetFinger(host::Color color);

  host::Ref<host::SpriteRenderer> fingerSprite;
  host::Ref<host::ClipAnimator> _animator;
  host::Color alphaZeroSpriteFingerCached;
  host::Color minAlphaFingerSpriteCached;
  bool colorLerpActive = false;
  float ipsilon = 0;
  host::Tween _fade;
  host::ScheduledCall _exitEnd;
};

// The lesson's text.
class TutorialTextView : public host::Component {
 public:
  host::Ref<host::UIText> _text;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnToggleOn(TutorialState state);
};

// The lesson counter, "1/3".
class TutorialCountView : public host::Component {
 public:
  host::Ref<host::UIText> _CountText;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnCount(int32_t current, int32_t total);
};

// The invisible line across the path where the character stops for a lesson.
class TutorialTriggerView : public host::Component {
 public:
  // Called when a 2D collider enters the trigger.
  void OnTriggerEnter2D();
};

// Replays the tutorial: back home, then a new game a frame after home has been shown.
class ActivateTutorialButton : public host::Component {
 public:
  void Handle();
};
