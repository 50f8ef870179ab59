#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// How the coin counter shows a new balance.
enum class ShowCurrencyMode : int32_t {
  SHOW_ANIM_YES_ALL_IN_ONE = 0,
  SHOW_ANIM_YES_INCREMENTAL = 1,
  SHOW_ANIM_NO = 2,
};
VEMTO_ENUM_MEMBERS(ShowCurrencyMode, SHOW_ANIM_YES_ALL_IN_ONE, SHOW_ANIM_YES_INCREMENTAL,
                   SHOW_ANIM_NO)
