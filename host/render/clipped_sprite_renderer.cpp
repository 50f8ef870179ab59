#include "host/render/clipped_sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "host/math/scalar.h"

namespace host {

namespace {

// The canvas-axis bounds of a possibly turned box. The draw list clips to upright
// rectangles only, so a turned sprite's window is widened to the box holding it.
Rect UprightBounds(const CanvasBox& where) {
  const Rect& box = where.box;
  if (where.rotation.degrees == 0.0f) return box;
  const Vec2 pivot{box.x + box.width * where.rotation.pivot.x, box.y + box.height * where.rotation.pivot.y};
  // Counter-clockwise on screen is clockwise in the y-down canvas.
  const float radians = -where.rotation.degrees * Scalar::kDeg2Rad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  Vec2 min{INFINITY, INFINITY};
  Vec2 max{-INFINITY, -INFINITY};
  for (const Vec2 corner : {box.Min(), Vec2{box.XMax(), box.y}, box.Max(), Vec2{box.x, box.YMax()}}) {
    const Vec2 d = corner - pivot;
    const Vec2 turned{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    min = Vec2::Min(min, turned);
    max = Vec2::Max(max, turned);
  }
  return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

}  // namespace

void ClippedSpriteRenderer::SetClipRect(Rect fractions) {
  const float xMin = std::clamp(fractions.XMin(), 0.0f, 1.0f);
  const float yMin = std::clamp(fractions.YMin(), 0.0f, 1.0f);
  const float xMax = std::clamp(fractions.XMax(), xMin, 1.0f);
  const float yMax = std::clamp(fractions.YMax(), yMin, 1.0f);
  clipRect_ = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

Rect ClippedSpriteRenderer::LocalClipRect() const {
  const Rect whole = LocalRect();
  return {whole.x + clipRect_.x * whole.width, whole.y + clipRect_.y * whole.height, clipRect_.width * whole.width,
          clipRect_.height * whole.height};
}

void ClippedSpriteRenderer::Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const {
  if (!GetSprite()) return;
  const Rect window = LocalClipRect();
  if (window.width <= 0.0f || window.height <= 0.0f) return;
  list.PushClip(UprightBounds(view.BoxOf(GetTransform(), window.Center(), window.Size())));
  SpriteRenderer::Render(view, list, scratch);
  list.PopClip();
}

}  // namespace host
