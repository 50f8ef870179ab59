#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// The state broadcast to every gameplay component.
enum class GPState : int32_t {
  ToStart = 0,
  ToPause = 1,
  ToResume = 2,
  ToLost = 3,
  Special_Reset = 4,
};
VEMTO_ENUM_MEMBERS(GPState, ToStart, ToPause, ToResume, ToLost, Special_Reset)
