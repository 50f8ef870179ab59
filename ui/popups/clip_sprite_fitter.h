#pragma once

#include "host/render/clipped_sprite_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/ui/rect_transform.h"

// Keeps the rectangle of its object over the part of a clipped sprite that shows, every
// frame, so touches and layout follow the window as the clip changes. The rectangle and
// the sprite share a parent space; the sprite's full size is spriteMaxWidth by
// spriteMaxHeight pixels at pixelPerMeter pixels a unit, centred on its position.
class RectTransformToClipSpriteFitter : public host::Component {
 public:
  float spriteMaxHeight = 0.0f;
  float spriteMaxWidth = 0.0f;
  float pixelPerMeter = 100.0f;
  host::Ref<host::ClippedSpriteRenderer> sprite;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  host::Ref<host::RectTransform> myRectTransform;
  bool warnedScale_ = false;
};
