/*
 * Describes one step of a navigation change as the two unit ids and the step reached.
 */
#pragma once

#include <cstdint>

#include "navigation/idui.h"

// One step of a screen change, the payload of the navigator's step event.
struct Transit {
  // The values from 70 to 79 are overlay steps, for which Trops::SlotOf returns no slot; the other
  // eight each have one.
  enum class State : int32_t {
    S1_CurrentWillBeHided = 1,
    S2_CurrentHasBeenHided = 2,
    S3_CurrentBridgesDisabled = 3,
    S5_InBetween = 5,
    S8_NextWillBeShown = 8,
    S9_NextHasBeenShown = 9,
    S70_IndieTransStarted = 70,
    S71_IndieUnitWillBeRemoved = 71,
    S72_IndieUnitRemoved = 72,
    S75_IndieUnitWillBeAdded = 75,
    S76_IndieUnitAdded = 76,
    S79_IndieTransEnded = 79,
    S90_TransStarted = 90,
    S99_TransEnded = 99,
  };

  IDUI current;
  IDUI next;
  State state = State::S90_TransStarted;

  constexpr Transit() = default;
  constexpr Transit(IDUI current, IDUI next, State trans) : current(current), next(next), state(trans) {}
};
