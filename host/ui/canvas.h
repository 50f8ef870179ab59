#pragma once

#include <cstdint>

#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"

namespace host {

class RectTransform;

enum class CanvasRenderMode : uint8_t {
  Overlay,    // over the whole world, after every world renderer
  WithWorld,  // sorted among the world renderers by its sorting layer and order
};

// The root of a UI tree, laid out at the reference resolution 1080x1920 and scaled to fit
// the screen: the scale is the smaller of the two screen-to-reference ratios, so the
// reference area always fits and the canvas grows along the screen's longer side. The
// canvas object's rectangle is the whole canvas, its origin at the centre; canvas points
// are units of that rectangle, y up. A RectTransform is added to the object if missing.
class Canvas : public Component {
 public:
  // Live canvases are on the scene's roll of canvases, where drawing and touch find them.
  using RollKind = Canvas;
  static constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};

  static float ScaleFactorFor(Vec2 screenSize);
  static Vec2 CanvasSizeFor(Vec2 screenSize) { return screenSize / ScaleFactorFor(screenSize); }

  // For the screen size it was last laid out at.
  float ScaleFactor() const { return ScaleFactorFor(screenSize_); }
  Vec2 Size() const { return CanvasSizeFor(screenSize_); }
  Vec2 ScreenSize() const { return screenSize_; }

  CanvasRenderMode RenderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
  int32_t SortingLayerId() const { return sortingLayerId_; }
  void SetSortingLayerId(int32_t id) { sortingLayerId_ = id; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Lays the tree out again when the screen size has changed since the last time; runs
  // by itself after every frame's updates.
  void Refresh();
  void LayOutFor(Vec2 screenSize);

  RectTransform& Root() const;
  // Screen points: pixels from the bottom-left, y up. Canvas points: canvas units from
  // the canvas centre, y up. World points: the scene's space, through the canvas object.
  Vec2 ScreenToCanvas(Vec2 screenPoint) const;
  Vec2 CanvasToScreen(Vec2 canvasPoint) const;
  Vec3 ScreenToWorld(Vec2 screenPoint) const;
  Vec2 WorldToScreen(Vec3 world) const;

  // The canvas that lays out this object: the nearest one on it or above it.
  static Canvas* Of(const SceneObject& object);

 protected:
  void OnCreate() override;
  void OnLateUpdate() override { Refresh(); }

 private:
  Vec2 screenSize_{kReferenceResolution};
  CanvasRenderMode renderMode_ = CanvasRenderMode::Overlay;
  int32_t sortingLayerId_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace host
