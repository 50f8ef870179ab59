#pragma once

#include "gameplay/shared/rectangle.h"
#include "host/math/vec2.h"

namespace host {
class Transform;
}

// The scale that draws a cut rectangle out of a picture of the whole size.
class RectangleScaleAdapter {
 public:
  // Fails with System::InvalidOperationException unless the whole size holds the
  // rectangle and both of its sides are positive.
  host::Vec2 GetScale(const Rectangle& rectangle, float entireWidth, float entireHeight) const;
  void CheckPrecondition(const Rectangle& rectangle, float entireWidth, float entireHeight) const;
};

// Where a cut rectangle lies inside the whole rectangle centred on the clip's transform
// (or at `wholeCentre`), as a rectangle of the unit square (x, y = its bottom-left corner).
class RectangleClipRectAdapter {
 public:
  Rectangle GetClipRect(const Rectangle& cut, const host::Transform& clipRectTransform, float maxRectancleWidth,
                        float maxRectangleHeight) const;
  Rectangle GetClipRect(const Rectangle& cut, host::Vec2 wholeCentre, float maxRectancleWidth,
                        float maxRectangleHeight) const;
};
