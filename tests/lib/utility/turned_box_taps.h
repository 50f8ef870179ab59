#pragma once

#include "host/math/quat.h"
#include "host/math/vec2.h"

namespace test_support {

// A unit box turned 45 degrees about the view axis shows as a diamond, while its
// axis-aligned world box is a square about 1.41 wide. Taps in the square's corners lie
// outside the box: a pick that tests the bounds instead of the shape takes them.
inline host::Quat TurnedBoxRotation() { return host::Quat::Euler(0, 0, 45); }

struct TurnedBoxTap {
  host::Vec2 world;  // where the tap lands, in the plane of the box's centre
  bool hits;
};

inline const TurnedBoxTap kTurnedBoxTaps[] = {
    {{0.0f, 0.0f}, true},   {{0.3f, 0.3f}, true},    {{0.6f, 0.0f}, true},
    {{0.6f, 0.6f}, false},  {{-0.65f, 0.1f}, false}, {{1.0f, 0.0f}, false},
};

}  // namespace test_support
