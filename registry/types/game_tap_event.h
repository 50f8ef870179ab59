#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// What a park did, for the statistics.
enum class GameTapEvent : int32_t {
  Perfect = 0,
  Grow = 1,
  Shrink = 2,
};
VEMTO_ENUM_MEMBERS(GameTapEvent, Perfect, Grow, Shrink)
