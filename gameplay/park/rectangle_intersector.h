#pragma once

#include "gameplay/shared/cut_result.h"

// The overlap of the character (a) with the zone (b), both of the same size.
class RectangleIntersector {
 public:
  static constexpr float FloatEpsilon = 0.001f;

  // Fails with System::InvalidOperationException unless a and b have the same size and
  // overlap.
  static CutResult Intersect(const Rectangle& a, const Rectangle& b);

  static void CheckPrecondition(const Rectangle& a, const Rectangle& b);
  static Rectangle Cut(const Rectangle& a, const Rectangle& b);
  static CutInfo GetCutInfo(const Rectangle& a, const Rectangle& b);
};
