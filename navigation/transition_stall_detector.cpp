/*
 * Adds up frame time for the running main and overlay transitions and logs one warning for each
 * that reaches the limit. Advance polls the navigator's busy flags and serials, and Track keeps a
 * separate watch for each kind.
 */
#include "navigation/transition_stall_detector.h"

#include <string>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/device/application.h"
#include "navigation/juliet.h"

bool TransitionStallDetector::Track(Watch& watch, bool busy, uint64_t serial, float seconds) const {
  if (!busy) {
    watch = Watch{serial};
    return false;
  }
  // A new serial means another transition began between two polls without an idle one seen, so its
  // wait starts from zero.
  if (watch.serial != serial) watch = Watch{serial};
  watch.waited += seconds;
  // With a limit of 10, a wait of 9.5 plus a frame of 0.5 gives 10, which already reports.
  if (watch.reported || watch.waited < _limit) return false;
  watch.reported = true;
  return true;
}

void TransitionStallDetector::Advance(float seconds) {
  if (!host::Application::IsDevelopmentBuild()) return;
  const std::string limit = std::to_string(static_cast<int>(_limit));
  if (Track(_main, Juliet::IsMainBusy(), Juliet::MainTransitionSerial(), seconds)) {
    host::Log::Warning("[JULIET] The transition from '" + Juliet::CurrentUnitID().ToString() + "' to '" +
                       Juliet::RunningNextUnitID().ToString() + "' has waited more than " + limit +
                       " s for a unit to call back; navigation stays refused until it does.");
  }
  if (Track(_indie, Juliet::IsIndieBusy(), Juliet::IndieTransitionSerial(), seconds)) {
    host::Log::Warning("[JULIET] The overlay transition of '" + Juliet::RunningIndieUnitID().ToString() +
                       "' has waited more than " + limit + " s for the overlay to call back.");
  }
}

void TransitionStallWatch::OnUpdate() {
  _detector.Advance(host::Engine::Current().Time().UnscaledDeltaTime());
}
