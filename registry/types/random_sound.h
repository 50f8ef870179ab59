#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// Groups of random character sounds.
enum class RandomSound : int32_t {
  CharCut = 0,
  CharGrow = 1,
};
VEMTO_ENUM_MEMBERS(RandomSound, CharCut, CharGrow)
