#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// Result of a park decision.
enum class ParkingMode : int32_t {
  Missed = 0,
  Good = 1,
  Perfect = 2,
};
VEMTO_ENUM_MEMBERS(ParkingMode, Missed, Good, Perfect)
