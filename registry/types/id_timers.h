/*
 * Numbers the single countdown timer and lists it for the enum macro.
 */
#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// The countdown timers.
enum class IDTimers : int32_t {
  TimeToNextFreeGift = 0,
};
VEMTO_ENUM_MEMBERS(IDTimers, TimeToNextFreeGift)
