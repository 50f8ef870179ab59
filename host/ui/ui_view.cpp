/*
 * Maps world points and rectangles through one canvas to draw-list pixels.
 */
#include "host/ui/ui_view.h"

#include "host/scene/transform.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"

namespace host {

// The height is read once, so after a resize a new view is needed.
UIView::UIView(const Canvas& canvas) : canvas_(canvas), screenHeight_(canvas.ScreenSize().y) {}

Vec2 UIView::ToCanvasPixels(Vec3 world) const {
  const Vec2 screen = canvas_.WorldToScreen(world);
  // Turns y over: on a screen 1080 high, 1000 becomes 80.
  return {screen.x, screenHeight_ - screen.y};
}

CanvasBox UIView::BoxOf(const RectTransform& rect) const {
  const Rect r = rect.GetRect();
  const Transform& transform = rect.GetTransform();
  return MapBox(r.Center(), r.Size(),
                [&](Vec2 local) { return ToCanvasPixels(transform.TransformPoint({local.x, local.y, 0.0f})); });
}

float UIView::PixelScaleOf(const RectTransform& rect, const CanvasBox& box) const {
  const float height = rect.Height();
  // A rectangle without height has no ratio to take.
  if (height != 0.0f) return box.box.height / height;
  return canvas_.ScaleFactor();
}

}  // namespace host
