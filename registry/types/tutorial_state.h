/*
 * Numbers the tutorial's steps from 0 and lists them for the enum macro.
 */
#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// The tutorial's steps.
enum class TutorialState : int32_t {
  Perfect = 0,
  Cut = 1,
  Grow = 2,
};
VEMTO_ENUM_MEMBERS(TutorialState, Perfect, Cut, Grow)
