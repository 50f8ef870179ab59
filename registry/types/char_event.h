#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// Something that happened to the character; Reset is declared and never sent.
enum class CharEvent : int32_t {
  Initialized = 0,
  Started = 1,
  Parked = 2,
  Lose = 3,
  Reset = 4,
};
VEMTO_ENUM_MEMBERS(CharEvent, Initialized, Started, Parked, Lose, Reset)
