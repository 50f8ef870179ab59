/*
 * The gacha screen's stage, which decides what its exit button does.
 */
#pragma once

#include <cstdint>

enum class GachaScreenState : int32_t { Init = 0, PrePrize = 1, PostPrize = 2 };
