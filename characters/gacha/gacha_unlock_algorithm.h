#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// The rule of a gacha draw.
enum class GachaUnlockAlgorithm : int32_t {
  OnlyNew = 1,
  HalfProbNewOrOld = 2,
  ForceNewOnce = 3,  // new-only for one buy, then HalfProbNewOrOld
};
VEMTO_ENUM_MEMBERS(GachaUnlockAlgorithm, OnlyNew, HalfProbNewOrOld, ForceNewOnce)
