/*
 * Moves, resizes, grows and limits a rectangle by rewriting its corner coordinates, one axis
 * independently of the other. Centre-and-size input is turned into corners on entry, and converted
 * back only for host::Bounds.
 */
#include "lib/utility/geometry/curves/fast_bounds_2d.h"

#include <cmath>

#include "host/math/scalar.h"

namespace Kovra::Utils::G7782 {

void FastBounds2D::Set(const host::Bounds& b) {
  const host::Vec3 min = b.Min(), max = b.Max();
  SetMinMax(min.x, min.y, max.x, max.y);
}

void FastBounds2D::Set(float centreX, float centreY, float sizeX, float sizeY) {
  x0 = centreX - sizeX * 0.5f;
  y0 = centreY - sizeY * 0.5f;
  x1 = x0 + sizeX;
  y1 = y0 + sizeY;
}

void FastBounds2D::SetMinMax(float vx0, float vy0, float vx1, float vy1) {
  x0 = vx0;
  y0 = vy0;
  x1 = vx1;
  y1 = vy1;
}

// Extents are half sizes, so the box gets a depth of 1 centred on z = 0.
void FastBounds2D::CopyToBounds(host::Bounds& b) const {
  b.center = GetCentre();
  b.extents = host::Vec3{w(), h(), 1.0f} * 0.5f;
}

host::Bounds FastBounds2D::ToBounds() const {
  host::Bounds b;
  CopyToBounds(b);
  return b;
}

void FastBounds2D::UpdateCentre(float cx, float cy) {
  // The size is derived from the corners, so it is read before they move.
  const float width = w(), height = h();
  x0 = cx - width * 0.5f;
  x1 = x0 + width;
  y0 = cy - height * 0.5f;
  y1 = y0 + height;
}

void FastBounds2D::UpdateSize(float sx, float sy) {
  const host::Vec3 c = GetCentre();
  x0 = c.x - sx * 0.5f;
  x1 = x0 + sx;
  y0 = c.y - sy * 0.5f;
  y1 = y0 + sy;
}

// fmin and fmax return the other operand when one is NaN, so a NaN coordinate leaves a numeric
// edge unchanged.
void FastBounds2D::Encapsulate(float x, float y) {
  x0 = std::fmin(x0, x);
  x1 = std::fmax(x1, x);
  y0 = std::fmin(y0, y);
  y1 = std::fmax(y1, y);
}

void FastBounds2D::Encapsulate(const FastBounds2D& b) {
  x0 = std::fmin(x0, b.x0);
  x1 = std::fmax(x1, b.x1);
  y0 = std::fmin(y0, b.y0);
  y1 = std::fmax(y1, b.y1);
}

namespace {

// Slides the interval without changing its length: 0..10 covering 8..13 becomes 3..13. In the
// second branch lo is computed first because it needs the old hi.
void CoverAxis(float& lo, float& hi, float bLo, float bHi) {
  if (bLo < lo) {
    const float d = lo - bLo;
    hi -= d;
    lo = bLo;
  }
  if (bHi > hi) {
    lo = bHi - hi + lo;
    hi = bHi;
  }
}

}  // namespace

void FastBounds2D::EncapsulateFixedSize(const FastBounds2D& b) {
  CoverAxis(x0, x1, b.x0, b.x1);
  CoverAxis(y0, y1, b.y0, b.y1);
}

// Without overlap an axis collapses onto the nearer edge of b: 0..2 clipped to 5..8 becomes 5..5.
void FastBounds2D::ClipTo(const FastBounds2D& b) {
  using host::Scalar::Clamp;
  x0 = Clamp(x0, b.x0, b.x1);
  x1 = Clamp(x1, b.x0, b.x1);
  y0 = Clamp(y0, b.y0, b.y1);
  y1 = Clamp(y1, b.y0, b.y1);
}

// Each edge is held between the matching edges of inner and outer, so the result covers inner and
// stays within outer, provided outer contains inner.
void FastBounds2D::ClampTo(const FastBounds2D& inner, const FastBounds2D& outer) {
  using host::Scalar::Clamp;
  x0 = Clamp(x0, outer.x0, inner.x0);
  x1 = Clamp(x1, inner.x1, outer.x1);
  y0 = Clamp(y0, outer.y0, inner.y0);
  y1 = Clamp(y1, inner.y1, outer.y1);
}

// The sign picks the edge: dx = -3 moves x0 left by 3, dx = 3 moves x1 right by 3.
void FastBounds2D::ExpandBy(float dx, float dy) {
  (dx < 0.0f ? x0 : x1) += dx;
  (dy < 0.0f ? y0 : y1) += dy;
}

// An axis on which the point lies within the range adds nothing. For a rectangle 0..2 on both
// axes, (5, 6) gives 9 + 16 = 25.
float FastBounds2D::GetSqDistanceToPoint(host::Vec2 v) const {
  const auto axis = [](float c, float lo, float hi) {
    if (c < lo) return (lo - c) * (lo - c);
    if (c > hi) return (c - hi) * (c - hi);
    return 0.0f;
  };
  return axis(v.x, x0, x1) + axis(v.y, y0, y1);
}

}  // namespace Kovra::Utils::G7782
