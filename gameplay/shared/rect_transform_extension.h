#pragma once

#include "gameplay/shared/size.h"
#include "host/math/vec2.h"
#include "host/ui/rect_transform.h"

// Size and pivot changes on a rectangle transform in the game's terms.
class RectTransformExtension {
 public:
  static ::Size GetSize(const host::RectTransform& rect);
  // Width and height, keeping the anchors.
  static void SetSize(host::RectTransform& rect, ::Size size);
  static void SetSize(host::RectTransform& rect, host::Vec2 size);
  // A new pivot with the rectangle left where it was on screen: the position moves by the
  // pivot's change across the scaled rectangle.
  static void SetPivot(host::RectTransform& rect, host::Vec2 pivot);
};
