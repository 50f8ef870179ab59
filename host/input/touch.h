#pragma once

#include <cstdint>

#include "host/math/vec2.h"

namespace host {

// Where a finger is in its life during the current frame.
enum class FingerPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the game sees it this frame. Positions are screen pixels
// from the bottom-left corner, y up.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // movement since the previous frame
  FingerPhase phase = FingerPhase::Began;

  bool IsOver() const { return phase == FingerPhase::Ended || phase == FingerPhase::Canceled; }
};

}  // namespace host
