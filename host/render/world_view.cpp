/*
 * Maps world positions and local rectangles to canvas pixels through the camera, which is held by
 * reference and must outlive the view.
 */
#include "host/render/world_view.h"

#include "host/render/camera.h"
#include "host/scene/transform.h"

namespace host {

WorldView::WorldView(const Camera& camera, Vec2 screenSize)
    : camera_(camera),
      screenSize_(screenSize),
      pixelsPerUnit_(camera.UnitsPerPixel(screenSize) > 0.0f ? 1.0f / camera.UnitsPerPixel(screenSize) : 0.0f) {}

Vec2 WorldView::ToCanvas(Vec3 world) const {
  const Vec3 screen = camera_.WorldToScreenPoint(world, screenSize_);
  // The screen's y runs up and the canvas's down: on a 1080 high screen, 1000 becomes 80.
  return {screen.x, screenSize_.y - screen.y};
}

CanvasBox WorldView::BoxOf(const Transform& transform, Vec2 localCenter, Vec2 localSize) const {
  return MapBox(localCenter, localSize,
                [&](Vec2 local) { return ToCanvas(transform.TransformPoint(Vec3{local.x, local.y, 0.0f})); });
}

}  // namespace host
