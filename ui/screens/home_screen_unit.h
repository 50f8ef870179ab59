#pragma once

#include <functional>

#include "gameplay/camera/home_enter_timing.h"
#include "navigation/units/common_screen_unit_animator.h"

// The home screen: the navigator's first unit, visible from the start and taking input
// only once the character has arrived home. Every show of it empties the navigation, so
// home is always the only entry afterwards.
//
// Its buttons stay off until the character's first arrival, whatever else switches them
// on before: a tap that started a game before that arrival would withdraw it, and the
// first-arrival signal, which opens UI input and the start-up popups, would never come.
class HomeScreenUnit : public CommonScreenUnitAnimator, public INavackClearer, public IHomeEnterTiming {
 public:
  float delayVeryFirstEntry = 0.1f;
  float delay4SoundHome = 0.05f;
  float StrictHomeEnterTimePerc = 0.8f;
  float HomeEnterTimePerc() const override { return StrictHomeEnterTimePerc; }
  // Moves the camera to the home framing; the camera director fires the character's
  // arrival home when most of the move is done.
  std::function<void()> SetCameraForHome;

  IDUI ID() const override { return IDUI::M::S1Home; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override;
  void DisableBridges() override { CommonDisableBridges(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void SetInitialState() override;

 private:
  void OnHomeVeryFirstEnter();
  void OnCharEntered();
  // An arrival reported while another screen is in front belongs to a home move that a
  // new game cut short; it must not switch the hidden home buttons on.
  static bool HomeIsInFront();

  bool _arrivedOnce = false;
};
