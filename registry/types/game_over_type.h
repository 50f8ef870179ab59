#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// Why a game ended: a tap without overlap, or a zone passed untapped.
enum class GameOverType : int32_t {
  TooEarly = 0,
  Miss = 1,
};
VEMTO_ENUM_MEMBERS(GameOverType, TooEarly, Miss)
