/*
 * Each frame, turns the sprite's clip rectangle into a width, height and centre, and writes them
 * to the rect transform found at creation. Without that transform or a sprite, the update does
 * nothing.
 */
#include "ui/popups/clip_sprite_fitter.h"

#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"

void RectTransformToClipSpriteFitter::OnCreate() { myRectTransform = GetComponent<host::RectTransform>(); }

void RectTransformToClipSpriteFitter::OnUpdate() {
  if (!myRectTransform || !sprite) return;
  const float p = pixelPerMeter;
  // A scale of zero or less would divide the layout into infinities.
  if (!(p > 0.0f)) {
    if (!warnedScale_) host::Log::Warning("pixelPerMeter must be positive; the rectangle is left as it is", Name());
    warnedScale_ = true;
    return;
  }
  const host::Rect clip = sprite->ClipRect();
  const host::Vec3 spritePosition = sprite->GetTransform().LocalPosition();
  const float width = spriteMaxWidth * clip.width / p;
  const float height = spriteMaxHeight * clip.height / p;
  // Half the visible width is added to the visible part's left edge. With spriteMaxWidth 200, p
  // 100, the sprite at 0 and a clip of x 0.5, width 0.5, the width is 1 and x is 0.5 + (0 - 1 + 1)
  // = 0.5.
  const float x = width * 0.5f + (spritePosition.x - spriteMaxWidth / p * 0.5f + spriteMaxWidth * clip.x / p);
  const float y = height * 0.5f + (spritePosition.y - spriteMaxHeight / p * 0.5f + spriteMaxHeight * clip.y / p);

  host::Transform& transform = GetTransform();
  const host::Vec3 position = transform.LocalPosition();
  if (position.x != x || position.y != y) transform.SetLocalPosition({x, y, 0.0f});
  myRectTransform->SetWidth(width);
  myRectTransform->SetHeight(height);
}
