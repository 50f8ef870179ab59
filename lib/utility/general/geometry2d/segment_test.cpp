/*
 * Decides whether two segments cross, rejecting on axis ranges before doing the products, and
 * hands back the terms from which callers compute the point.
 */
#include "lib/utility/general/geometry2d/segment_test.h"

namespace Kovra::Extensions::geometry_detail {

namespace {
// False when the ranges of the two segments on one axis do not overlap.
bool RangesOverlap(float a1, float a2, float b1, float b2, float delta, float bDelta) {
  const float lo = delta >= 0.0f ? a1 : a2;
  const float hi = delta >= 0.0f ? a2 : a1;
  // bDelta is b1 - b2, the reverse of delta's order, so a positive value means b1 is the upper
  // end.
  if (bDelta > 0.0f) return !(hi < b2 || b1 < lo);
  return !(hi < b1 || b2 < lo);
}

// Checks that numerator / f lies in 0..1 without dividing; a negative f flips both comparisons.
bool Outside(float numerator, float f) {
  return f > 0.0f ? (numerator < 0.0f || numerator > f) : (numerator > 0.0f || numerator < f);
}
}  // namespace

bool CrossSegments(host::Vec2 p1, host::Vec2 p2, host::Vec2 p3, host::Vec2 p4, SegmentCrossing& out) {
  const float ax = p2.x - p1.x, bx = p3.x - p4.x;
  if (!RangesOverlap(p1.x, p2.x, p3.x, p4.x, ax, bx)) return false;
  const float ay = p2.y - p1.y, by = p3.y - p4.y;
  if (!RangesOverlap(p1.y, p2.y, p3.y, p4.y, ay, by)) return false;
  const float cx = p1.x - p3.x, cy = p1.y - p3.y;
  // For (0,0)-(4,0) against (2,-1)-(2,1), d = 4 and f = 8, so the crossing is halfway along p1-p2.
  const float d = by * cx - bx * cy;
  const float f = ay * bx - ax * by;
  if (Outside(d, f)) return false;
  if (f == 0.0f) return false;  // parallel or collinear
  const float e = ax * cy - ay * cx;
  if (Outside(e, f)) return false;
  out = {ax, ay, d, f};
  return true;
}

}  // namespace Kovra::Extensions::geometry_detail
