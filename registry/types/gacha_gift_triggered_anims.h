/*
 * Numbers the gift box animations and lists both for the enum macro.
 */
#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// The gift box's animations.
enum class GachaGiftTriggeredAnims : int32_t {
  ENTER = 0,
  OPEN = 1,
};
VEMTO_ENUM_MEMBERS(GachaGiftTriggeredAnims, ENTER, OPEN)
