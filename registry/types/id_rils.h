#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// The lose-screen offer rows; the ids double as switch ids and as bases of animation ids.
enum class IdRILS : int32_t {
  R0_NO_RILS = 0,
  B1_1_GET_FREE_GIFT = 7450100,
  B1_2_TIME_TO_NEXT_FREE_GIFT = 7450200,
  C1_1_GET_PRIZE = 7450300,
  A1_WATCH_TOGET_MONEY = 7450400,
  A2_RATE_GAME = 7450500,
  C1_2_COINS_TO_GO = 7450600,
  O9_WATCH_TOGET_DOUBLE_MONEY = 7450900,
};
VEMTO_ENUM_MEMBERS(IdRILS, R0_NO_RILS, B1_1_GET_FREE_GIFT, B1_2_TIME_TO_NEXT_FREE_GIFT,
                   C1_1_GET_PRIZE, A1_WATCH_TOGET_MONEY, A2_RATE_GAME, C1_2_COINS_TO_GO,
                   O9_WATCH_TOGET_DOUBLE_MONEY)
