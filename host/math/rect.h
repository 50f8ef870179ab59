#pragma once

#include <optional>

#include "host/math/vec2.h"

namespace host {

// An axis-aligned rectangle from its minimum corner (x, y) and its size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  static constexpr Rect FromCenter(Vec2 center, Vec2 size) {
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
  }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vec2 Min() const { return {XMin(), YMin()}; }
  constexpr Vec2 Max() const { return {XMax(), YMax()}; }
  constexpr Vec2 Position() const { return {x, y}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Half-open: the minimum edges belong to the rectangle, the maximum edges do not,
  // so rectangles tiling a plane never both claim a point.
  constexpr bool Contains(Vec2 point) const {
    return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
  }
  // True only for a shared area: rectangles that merely touch along an edge do not overlap.
  constexpr bool Overlaps(const Rect& other) const {
    return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
  }
  // The shared area of two rectangles; nothing when they do not overlap.
  static constexpr std::optional<Rect> Intersection(const Rect& a, const Rect& b) {
    if (!a.Overlaps(b)) return std::nullopt;
    const Vec2 min = Vec2::Max(a.Min(), b.Min());
    const Vec2 max = Vec2::Min(a.Max(), b.Max());
    return MinMaxRect(min.x, min.y, max.x, max.y);
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace host
