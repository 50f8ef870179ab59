/*
 * Sizes a canvas's root rectangle to the screen and converts points between screen, canvas and
 * world space. Layout stores the screen size, and scale, canvas size and conversions all derive
 * from it. Conversions therefore match the last layout, even if the screen has changed since.
 */
#include "host/ui/canvas.h"

#include <algorithm>

#include "host/device/screen.h"
#include "host/scene/scene_object.h"
#include "host/ui/rect_transform.h"

namespace host {

float Canvas::ScaleFactorFor(Vec2 screenSize) {
  const float scale = std::min(screenSize.x / kReferenceResolution.x, screenSize.y / kReferenceResolution.y);
  // A zero-sized screen would otherwise give scale 0, which CanvasSizeFor divides by.
  return scale > 0.0f ? scale : 1.0f;
}

void Canvas::OnCreate() {
  if (Object().GetComponent<RectTransform>() == nullptr) Object().AddComponent<RectTransform>();
  RectTransform& root = Root();
  root.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  root.SetPivot({0.5f, 0.5f});
  LayOutFor(Screen::Size());
}

RectTransform& Canvas::Root() const { return *Object().GetComponent<RectTransform>(); }

void Canvas::Refresh() {
  const Vec2 screen = Screen::Size();
  if (screen.x != screenSize_.x || screen.y != screenSize_.y) LayOutFor(screen);
}

void Canvas::LayOutFor(Vec2 screenSize) {
  // Must come first, because Size() below is computed from it.
  screenSize_ = screenSize;
  RectTransform* root = Object().GetComponent<RectTransform>();
  if (root != nullptr) root->SetSizeDelta(Size());
}

// At 540x960 the scale is 0.5 and the size 1080x1920, so pixel (0, 0) becomes (-540, -960).
Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const { return screenPoint / ScaleFactor() - Size() * 0.5f; }

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const { return (canvasPoint + Size() * 0.5f) * ScaleFactor(); }

Vec3 Canvas::ScreenToWorld(Vec2 screenPoint) const {
  const Vec2 point = ScreenToCanvas(screenPoint);
  return GetTransform().TransformPoint({point.x, point.y, 0.0f});
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
  const Vec3 local = GetTransform().InverseTransformPoint(world);
  return CanvasToScreen({local.x, local.y});
}

Canvas* Canvas::Of(const SceneObject& object) { return object.GetComponentInParent<Canvas>(); }

}  // namespace host
