#pragma once

#include "host/render/sprite_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/ui/rect_transform.h"

// Sizes the sliced sprite of its object to the object's UI rectangle after the frame's
// updates, so layout changes made during the frame are already in. The rectangle is in
// units and the sprite in pixels; the deltas widen the sprite past the rectangle. A
// sprite turned a quarter takes its width from the rectangle's height and back.
class SlicedSpriteFitter : public host::Component {
 public:
  int pixelsPerUnit = 100;
  bool ninetyDegreesFlip = false;
  bool streatch_X = true;
  bool streatch_Y = true;
  float deltaXPixels = 0.0f;
  float deltaYPixels = 0.0f;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  host::Ref<host::RectTransform> rectTransform;
  host::Ref<host::SlicedSpriteRenderer> slicedSprite;
};
