/*
 * Distinguishes the soft and hard currencies, with their integer values fixed explicitly.
 */
#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

enum class Currency : int32_t {
  Soft = 0,
  Hard = 1,
};
VEMTO_ENUM_MEMBERS(Currency, Soft, Hard)
