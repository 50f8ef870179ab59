#pragma once

#include <cstdint>
#include <vector>

#include "registry/types/char_event.h"
#include "registry/types/parking_info_to.h"
#include "host/scene/component.h"
#include "ui/tutorial/tutorial_stage.h"
#include "registry/types/tutorial_state.h"

// Conducts a tutorial run: places a trigger per lesson over the current zone, stops the
// character there, lets the player tap once the curtain is in, and hands the game back
// with a countdown after the last lesson. Inputs stay off during the run except between
// the curtain's entry and the next park.
class TutorialManagerMonom : public host::Component {
 public:
  float CutParkOverlayPerc = 0.6f;
  float PerfectParkOverlayPerc = 0.16f;
  std::vector<TutorialState> States{TutorialState::Perfect, TutorialState::Cut, TutorialState::Grow};
  TutorialStage Stage;

  static bool IsTutorialCurrentAlive();

  // Called by the countdown when it has finished.
  void DeactivateTutorial();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnCharEvent(CharEvent charEvent);
  void OnTriggerNextStep();
  void OnCharParked(ParkingInfoTO info);
  void OnTryChangeState(bool mustBeActive);
  void OnCurtainEntered();
  void OnCurtainLeft();

  void StartRun();
  void ActivateTutorial();
  void CreateNextTrigger();
  void LeaveStep();
  static void SwitchInputs(bool on, bool all);

  int32_t _stateIndex = 0;
  int32_t _spawnedTriggersCount = 0;
  bool deactivateTutorialNow = false;
};
