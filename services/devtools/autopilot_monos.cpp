#include "services/devtools/autopilot_monos.h"

#include "core/keeper/keeper.h"
#include "gameplay/input/game_input_listener.h"
#include "gameplay/park/parking_mode_checker_monos.h"
#include "host/util/random.h"
#include "services/devtools/build_state_source.h"
#include "navigation/juliet.h"

void AutopilotMonos::OnCreate() {
  Singo<AutopilotMonos>::OnCreate();
  Morvane::Library::Keeper::Keeper::GetAsync<IBuildStateSource>(
      [this](IBuildStateSource* build) {
        if (build == nullptr) return;
        // The two in-between states keep whatever the scene decided.
        if (build->ConfiguredBuildState() == BuildState::Development) Abilitated = true;
        if (build->ConfiguredBuildState() == BuildState::Production) Abilitated = false;
      },
      Life());
  Juliet::TransitionEvent().Add(Juliet::TransitionHandler::Bind<&AutopilotMonos::OnTransition>(this));
  listening_ = true;
}

void AutopilotMonos::OnDestroy() {
  if (listening_) {
    Juliet::TransitionEvent().Remove(Juliet::TransitionHandler::Bind<&AutopilotMonos::OnTransition>(this));
    listening_ = false;
  }
}

void AutopilotMonos::OnTransition(Transit transit) {
  // Back from home or from the pause alike: the game is handed back as it is to the player.
  if (transit.state == Transit::State::S9_NextHasBeenShown && transit.next == IDUI::M::S2GP) {
    ActivateMe();
  } else if (transit.state == Transit::State::S1_CurrentWillBeHided && transit.current == IDUI::M::S2GP) {
    DeactivateMe();
  }
}

void AutopilotMonos::OnUpdate() {
  if (!Abilitated || !isItTimeToWork || !AutoPilot) return;
  const float draw = host::Random::Shared().Value01();
  const ParkingMode wanted = draw < PerceFercet ? ParkingMode::Perfect : ParkingMode::Good;
  ParkingModeCheckerMonos* checker = ParkingModeCheckerMonos::me();
  // A touch as the player's finger makes it: the park request goes through whatever holds
  // the taps back (a lesson not yet shown, a pause, a loss), so the game never sees a park
  // that a tap could not have made.
  if (checker != nullptr && checker->DetectParkingMode() == wanted) GameInputListener::OnTouchStart.Raise();
}
