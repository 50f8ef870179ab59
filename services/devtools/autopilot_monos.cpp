#include "services/devtools/autopilot_monos.h"

#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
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
  if (transit.state == Transit::State::S9_NextHasBeenShown && transit.current == IDUI::M::S1Home &&
      transit.next == IDUI::M::S2GP) {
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
  if (checker != nullptr && checker->DetectParkingMode() == wanted) pgSIG::Char().OnParkNowInput.Fire();
}
