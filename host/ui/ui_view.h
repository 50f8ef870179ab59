#pragma once

#include "host/render/world_view.h"

namespace host {

class Canvas;
class RectTransform;

// How a canvas lands on the draw list's canvas (pixels from the top-left, y down).
class UIView {
 public:
  explicit UIView(const Canvas& canvas);

  const Canvas& GetCanvas() const { return canvas_; }
  Vec2 ToCanvasPixels(Vec3 world) const;
  // The rectangle of a RectTransform.
  CanvasBox BoxOf(const RectTransform& rect) const;
  // Draw-list pixels per unit of the rectangle's own space, along its height.
  float PixelScaleOf(const RectTransform& rect, const CanvasBox& box) const;

 private:
  const Canvas& canvas_;
  float screenHeight_;
};

}  // namespace host
