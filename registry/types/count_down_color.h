#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// Colours of the 3-2-1 count-down.
enum class CountDownColor : int32_t {
  White = 0,
  Blue = 1,
};
VEMTO_ENUM_MEMBERS(CountDownColor, White, Blue)
