#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "registry/types/game_over_type.h"
#include "registry/types/gp_session_ended_signal.h"
#include "registry/types/parking_info_to.h"
#include "host/render/box_collider_2d.h"
#include "host/scene/component.h"

namespace app::scene {

// One game of the run, as the summary reports it.
struct FinishedGame {
  uint64_t startFrame = 0;
  uint64_t endFrame = 0;
  std::string end;  // how it ended: the game-over type's name
  int score = 0;
  int perfectParks = 0;
  int goodParks = 0;
};

// Remembers the games of this run (when each began and ended, how, its score and parks),
// for the run's summary.
class GameEndRecorder : public host::Component {
 public:
  static std::string LastEnd();
  static int LastScore();
  // The games that ended in this run, oldest first.
  static const std::vector<FinishedGame>& Games();
  // A game has started and not ended yet.
  static bool InGame();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnGameStarted();
  void OnParked(ParkingInfoTO park);
  void OnGameLost(GameOverType type);
  void OnSessionEnded(GpSessionEndedSignal ended);
};

// Stands in for the player's hands between games while the autopilot plays: presses
// Play once the home screen has settled and Retry once the lose screen's panel is up,
// and the back key on a popup that has settled in front.
class AutoplayHands : public host::Component {
 public:
  // How long a screen stays in front before the press, so its entry flow completes.
  float settleSeconds = 1.0f;

 protected:
  void OnUpdate() override;

 private:
  std::string_view waitingFor_;  // a button's name, the back key, or empty
  float inFrontFor_ = 0.0f;
};

}  // namespace app::scene

namespace app::scene {

// Hands the character's arrival at a tutorial trigger to the trigger's view. Only the
// character's logical box counts: the zone the trigger sits in and the coins around it
// overlap it as well.
class TutorialTriggerContact : public host::Component, public host::TriggerReceiver2D {
 public:
  void OnTriggerEnter2D(host::BoxCollider2D& other) override;
};

}  // namespace app::scene
