/*
 * Turns a centre, a size and a rotation in degrees into four corners and four sides, then answers
 * bounding, containment and crossing queries from them. Each query goes through
 * ResolveCalculations first, which rebuilds both arrays after a setter has marked them stale and
 * otherwise returns at once. Because this happens inside const methods, a const query can still
 * write the cached arrays.
 */
#include "lib/utility/geometry/shapes/rect.h"

#include <cfloat>
#include <cmath>

namespace Kovra::Pemdra {

MMRect::MMRect(const host::Rect& rect)
    : cx_(rect.Center().x), cy_(rect.Center().y), width_(rect.width), height_(rect.height) {
  ResolveCalculations();
}

MMRect::MMRect(float cx, float cy, float width, float height, float rot)
    : cx_(cx), cy_(cy), width_(width), height_(height), rot_(rot) {
  ResolveCalculations();
}

const std::array<host::Vec2, 4>& MMRect::Corners() const {
  ResolveCalculations();
  return corners_;
}

const std::array<MMLine2D, 4>& MMRect::Sides() const {
  ResolveCalculations();
  return sides_;
}

// Turns the offset about the centre, using the current fields rather than the cache. For a 4 by 2
// rectangle with rot 90, corner 0 has the offset (-2, -1) and lands at about (cx + 1, cy - 2).
host::Vec2 MMRect::GetCorner(float hw, float hh) const {
  const float r = rot_ * 0.017453292f;
  const float c = std::cos(r), s = std::sin(r);
  return {cx_ + hw * c - hh * s, cy_ + hh * c + hw * s};
}

void MMRect::ResolveCalculations() const {
  if (!isDirty_) return;
  const float hw = width_ / 2.0f, hh = height_ / 2.0f;
  corners_[0] = GetCorner(-hw, -hh);
  corners_[1] = GetCorner(hw, -hh);
  corners_[2] = GetCorner(hw, hh);
  corners_[3] = GetCorner(-hw, hh);
  // The modulo closes the outline: side 3 runs from corner 3 back to corner 0.
  for (size_t i = 0; i < 4; ++i) sides_[i] = MMLine2D(corners_[i], corners_[(i + 1) % 4]);
  isDirty_ = false;
}

MMRect::Extent MMRect::Extents() const {
  ResolveCalculations();
  Extent e{FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX};
  for (const host::Vec2& c : corners_) {
    e.minX = std::fmin(e.minX, c.x);
    e.maxX = std::fmax(e.maxX, c.x);
    e.minY = std::fmin(e.minY, c.y);
    e.maxY = std::fmax(e.maxY, c.y);
  }
  return e;
}

MMRect MMRect::GetBoundingRect() const {
  const Extent e = Extents();
  return MMRect(e.minX + (e.maxX - e.minX) * 0.5f, e.minY + (e.maxY - e.minY) * 0.5f, e.maxX - e.minX,
                e.maxY - e.minY, 0.0f);
}

host::Rect MMRect::ToAlignedRect() const {
  const Extent e = Extents();
  return {e.minX, e.minY, e.maxX - e.minX, e.maxY - e.minY};
}

bool MMRect::Contains(host::Vec2 p) const {
  ResolveCalculations();
  const host::Vec2 centre = Center();
  for (const MMLine2D& side : sides_) {
    if (!side.SameSide(p, centre)) return false;
  }
  return true;
}

bool MMRect::Intersects(const MMLine2D& line, host::Vec2& firstIntersection, const MMLine2D*& intersectedSide) const {
  ResolveCalculations();
  firstIntersection = {0.0f, 0.0f};
  intersectedSide = nullptr;
  bool found = false;
  float best = FLT_MAX;
  for (const MMLine2D& side : sides_) {
    host::Vec2 x;
    if (side.GetIntersection(line, x)) {
      found = true;
      const float d = (x - line.A()).Magnitude();
      // The strict comparison keeps the earlier side when a line hits the corner shared by two
      // sides.
      if (d < best) {
        best = d;
        // The pointer refers to this rectangle's own cache, so it must not outlive the rectangle,
        // and a later refresh changes the side it shows.
        intersectedSide = &side;
        firstIntersection = x;
      }
    }
  }
  return found;
}

const MMLine2D& MMRect::GetClosestSide(host::Vec3 p) const {
  ResolveCalculations();
  const host::Vec2 q{p.x, p.y};
  const MMLine2D* best = &sides_[0];
  float bestDistance = sides_[0].LineToPointDistance(q);
  for (size_t i = 1; i < 4; ++i) {
    const float d = sides_[i].LineToPointDistance(q);
    if (d < bestDistance) {
      bestDistance = d;
      best = &sides_[i];
    }
  }
  return *best;
}

}  // namespace Kovra::Pemdra
