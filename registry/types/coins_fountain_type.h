/*
 * Fixes the fountain kinds' numbers and lists both members for the enum macro.
 */
#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// Kinds of coin fountain.
enum class CoinsFountainType : int32_t {
  Normal = 0,
  TheMoney = 1,
};
VEMTO_ENUM_MEMBERS(CoinsFountainType, Normal, TheMoney)
