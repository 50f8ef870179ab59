#pragma once

#include <array>

#include "host/math/rect.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "lib/utility/geometry/shapes/lines.h"

namespace Kovra::Pemdra {

// A rectangle in the plane turned by Rot degrees (counter-clockwise) about its centre.
// Corners 0..3 are the turned offsets (−w/2, −h/2), (+w/2, −h/2), (+w/2, +h/2),
// (−w/2, +h/2); side i runs from corner i to corner i + 1. Both are refreshed lazily
// after a change; the corner array is refreshed in place.
class MMRect {
 public:
  MMRect() = default;
  explicit MMRect(const host::Rect& rect);
  MMRect(float cx, float cy, float width, float height, float rot);

  float X() const { return cx_; }
  float Y() const { return cy_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  float Rot() const { return rot_; }
  void SetX(float v) { cx_ = v; isDirty_ = true; }
  void SetY(float v) { cy_ = v; isDirty_ = true; }
  void SetWidth(float v) { width_ = v; isDirty_ = true; }
  void SetHeight(float v) { height_ = v; isDirty_ = true; }
  void SetRot(float v) { rot_ = v; isDirty_ = true; }
  host::Vec2 Center() const { return {cx_, cy_}; }
  const std::array<host::Vec2, 4>& Corners() const;
  const std::array<MMLine2D, 4>& Sides() const;
  host::Vec2 GetCorner(float hw, float hh) const;
  void ResolveCalculations() const;
  MMRect GetBoundingRect() const;
  host::Rect ToAlignedRect() const;
  bool Contains(host::Vec2 p) const;
  // The side crossing nearest the segment's start; intersectedSide is null when none.
  bool Intersects(const MMLine2D& line, host::Vec2& firstIntersection, const MMLine2D*& intersectedSide) const;
  const MMLine2D& GetClosestSide(host::Vec3 p) const;

 private:
  struct Extent {
    float minX, maxX, minY, maxY;
  };
  Extent Extents() const;

  float cx_ = 0.0f, cy_ = 0.0f, width_ = 0.0f, height_ = 0.0f, rot_ = 0.0f;
  mutable bool isDirty_ = true;
  mutable std::array<host::Vec2, 4> corners_{};
  mutable std::array<MMLine2D, 4> sides_{};
};

// Left, right, top and bottom edges of a view.
class MMViewportRect {
 public:
  MMViewportRect(float left_, float right_, float top_, float bottom_)
      : left(left_), right(right_), top(top_), bottom(bottom_) {}
  MMViewportRect(host::Vec2 bottomLeft, host::Vec2 topRight)
      : left(bottomLeft.x), right(topRight.x), top(topRight.y), bottom(bottomLeft.y) {}

  float Width() const { return right - left; }
  // bottom − top: negative in y-up coordinates.
  float Height() const { return bottom - top; }
  host::Vec2 Center() const { return {left + (right - left) * 0.5f, top + (bottom - top) * 0.5f}; }

  float left, right, top, bottom;
};

}  // namespace Kovra::Pemdra
