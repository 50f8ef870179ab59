#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// The moments of a layered screenshot.
enum class ScreenshotLayerState : int32_t {
  BEFORE_SCREENSHOT = 0,
  AFTER_SCREENSHOT = 1,
};
VEMTO_ENUM_MEMBERS(ScreenshotLayerState, BEFORE_SCREENSHOT, AFTER_SCREENSHOT)
