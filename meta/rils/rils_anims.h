#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// How an offer row leaves.
enum class RilsAnims : int32_t {
  ExitImmeditely = 0,
  ExitWithAnim = 1,
};
VEMTO_ENUM_MEMBERS(RilsAnims, ExitImmeditely, ExitWithAnim)
