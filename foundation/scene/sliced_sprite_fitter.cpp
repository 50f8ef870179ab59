/*
 * Keeps a sliced sprite's pixel size in step with a UI rectangle, from components looked up once
 * at creation.
 */
#include "foundation/scene/sliced_sprite_fitter.h"

#include "host/scene/scene_object.h"

void SlicedSpriteFitter::OnCreate() {
  rectTransform = GetComponent<host::RectTransform>();
  slicedSprite = GetComponent<host::SlicedSpriteRenderer>();
}

void SlicedSpriteFitter::OnLateUpdate() {
  if (!rectTransform || !slicedSprite) return;
  const host::Vec2 current = slicedSprite->Dimensions();
  // Starting from the current size leaves an axis that is not stretched unchanged.
  host::Vec2 fitted = current;
  const float ppu = static_cast<float>(pixelsPerUnit);
  if (streatch_X) {
    const float pixels = rectTransform->Width() * ppu;
    if (ninetyDegreesFlip) {
      // The delta follows the sprite's axis: a width of 2.5 at 100 pixels per unit gives y = 250 +
      // deltaYPixels.
      fitted.y = pixels + deltaYPixels;
    } else {
      fitted.x = pixels + deltaXPixels;
    }
  }
  if (streatch_Y) {
    const float pixels = rectTransform->Height() * ppu;
    if (ninetyDegreesFlip) {
      fitted.x = pixels + deltaXPixels;
    } else {
      fitted.y = pixels + deltaYPixels;
    }
  }
  // Resizing rebuilds the nine-patch, so an unchanged size is left alone.
  if (fitted.x != current.x || fitted.y != current.y) slicedSprite->SetDimensions(fitted);
}
