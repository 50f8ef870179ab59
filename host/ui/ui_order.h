#pragma once

#include <cstdint>
#include <vector>

#include "host/math/rect.h"
#include "host/scene/scene.h"

namespace host {

class Canvas;
class UIGraphic;
class UIView;

// One step of drawing a canvas.
struct UIEntry {
  enum class Kind : uint8_t { Graphic, PushClip, PopClip };
  Kind kind = Kind::Graphic;
  UIGraphic* graphic = nullptr;
  // PushClip: the mask's box. Graphic: the box it is clipped to, when `clipped`. Both in
  // draw-list pixels (from the top-left, y down).
  Rect clip;
  bool clipped = false;
  bool visible = true;  // false for a mask's hidden graphic, which still takes touches
};

// Root canvases (those not inside another canvas) on active objects, in drawing order:
// canvases sorted with the world by sorting layer and order, then overlay canvases by
// order; scene order breaks ties.
void ListCanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& out);
// The same for the root canvases on `root` and below it.
void ListCanvasesInDrawOrder(SceneObject& root, std::vector<Canvas*>& out);
// A canvas's enabled graphics on active objects in hierarchy order, bracketed by the
// clips of the masks above them.
void ListCanvasEntries(const Canvas& canvas, const UIView& view, std::vector<UIEntry>& out);

// The sort key of a canvas among world renderers: layer rank, then order.
struct CanvasSortKey {
  bool overlay;
  int rank;
  int order;
};
CanvasSortKey SortKeyOf(const Canvas& canvas);

}  // namespace host
