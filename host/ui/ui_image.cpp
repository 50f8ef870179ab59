/*
 * Draws the rectangle as a plain shape when there is no sprite, and otherwise hands the sprite to
 * AddSprite with the same box.
 */
#include "host/ui/ui_image.h"

#include "host/render/sprite_drawing.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_view.h"

namespace host {

void UIImage::RenderUI(const UIView& view, DrawList& list) const {
  const RectTransform* rect = Rect();
  if (rect == nullptr) return;
  const CanvasBox where = view.BoxOf(*rect);
  if (!sprite_) {
    // An invisible or empty shape adds no command.
    if (GetColor().a <= 0.0f || where.box.width <= 0.0f || where.box.height <= 0.0f) return;
    ShapeCommand shape;
    shape.box = where.box;
    shape.color = GetColor();
    shape.rotation = where.rotation;
    list.Add(shape);
    return;
  }
  SpriteDrawing drawing;
  drawing.color = GetColor();
  drawing.sliced = type_ == Type::Sliced;
  // Sliced sprites are measured by the rectangle's unscaled size, simple ones by their own pixels.
  const Vec2 spritePixels = drawing.sliced ? rect->GetRect().Size() : sprite_->pixelSize;
  AddSprite(list, *sprite_, where, spritePixels, drawing);
}

}  // namespace host
