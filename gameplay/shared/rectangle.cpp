/*
 * Describes, compares and measures rectangles whose X and Y are their centres.
 */
#include "gameplay/shared/rectangle.h"

#include <cmath>

#include "gameplay/shared/float_text.h"

std::string Rectangle::ToString() const {
  return "x:" + FloatText(X) + ", y:" + FloatText(Y) + ", w:" + FloatText(Width) + ", h:" + FloatText(Height);
}

bool Rectangle::AreOverlapped(const Rectangle& a, const Rectangle& b) {
  const float reachX = (a.Width + b.Width) * 0.5f;
  const float reachY = (a.Height + b.Height) * 0.5f;
  // Touching edges do not overlap: widths 2 and 4 reach 3, so centres 3 apart give false.
  return std::fabs(a.X - b.X) < reachX && std::fabs(a.Y - b.Y) < reachY;
}

// Measured between centres, so overlapping rectangles can still be apart.
float Rectangle::Distance(const Rectangle& a, const Rectangle& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }
