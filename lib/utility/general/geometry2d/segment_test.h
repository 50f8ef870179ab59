#pragma once

#include "host/math/vec2.h"

namespace Kovra::Extensions::geometry_detail {

// The parametric segment-segment test both 2D intersection helpers run: the bounding
// ranges on each axis (touching counts), then the two numerators against their common
// denominator. On success d / f is the position of the crossing along p1-p2.
struct SegmentCrossing {
  float ax = 0, ay = 0;  // p2 - p1
  float d = 0, f = 0;
};

bool CrossSegments(host::Vec2 p1, host::Vec2 p2, host::Vec2 p3, host::Vec2 p4, SegmentCrossing& out);

}  // namespace Kovra::Extensions::geometry_detail
