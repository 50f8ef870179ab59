#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// The parts of the free-gift screen before and after the gift is opened.
enum class FreeGiftUIArea : int32_t {
  PRE_OPEN_GIFT_UI = 0,
  POST_OPEN_GIFT_UI = 1,
};
VEMTO_ENUM_MEMBERS(FreeGiftUIArea, PRE_OPEN_GIFT_UI, POST_OPEN_GIFT_UI)
