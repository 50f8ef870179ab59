/*
 * Turns a sprite and a canvas box into one draw command. A sprite without a texture becomes a
 * shape; one with a texture becomes a sliced quad or a plain quad, and an invisible or empty one
 * adds nothing.
 */
#include "host/render/sprite_drawing.h"

namespace host {

void AddSprite(DrawList& list, const Sprite& sprite, const CanvasBox& where, Vec2 spritePixels,
               const SpriteDrawing& drawing) {
  if (drawing.color.a <= 0.0f || where.box.width <= 0.0f || where.box.height <= 0.0f) return;
  // Canvas pixels per sprite pixel; the smaller axis keeps borders and radii inside the box.
  const float scaleX = spritePixels.x > 0.0f ? where.box.width / spritePixels.x : 0.0f;
  const float scaleY = spritePixels.y > 0.0f ? where.box.height / spritePixels.y : 0.0f;
  // A 200 by 50 box standing for 100 by 100 sprite pixels has scales 2 and 0.5; 0.5 wins, so a
  // radius of 10 is drawn as 5.
  const float scale = scaleX < scaleY ? scaleX : scaleY;

  if (!sprite.IsTextured()) {
    ShapeCommand shape;
    shape.kind = sprite.shape;
    shape.box = where.box;
    shape.color = drawing.color;
    shape.rotation = where.rotation;
    shape.cornerRadius = sprite.cornerRadius * scale;
    shape.thickness = sprite.thickness * scale;
    list.Add(shape);
    return;
  }
  // A flip asked for in a mirrored space cancels out.
  const bool flipX = drawing.flipX != where.mirroredX;
  if (drawing.sliced) {
    SlicedQuadCommand sliced;
    sliced.box = where.box;
    sliced.border = drawing.border.value_or(sprite.border);
    sliced.borderScale = scale;
    sliced.tint = drawing.color;
    sliced.rotation = where.rotation;
    list.AddSlicedQuad(sprite.texture, sliced);
    return;
  }
  TexturedQuadCommand quad;
  quad.box = where.box;
  // A flipped axis starts at 1 with extent -1, so the texture is read backwards.
  quad.uv = {flipX ? 1.0f : 0.0f, drawing.flipY ? 1.0f : 0.0f, flipX ? -1.0f : 1.0f, drawing.flipY ? -1.0f : 1.0f};
  quad.tint = drawing.color;
  quad.rotation = where.rotation;
  list.AddTexturedQuad(sprite.texture, quad);
}

}  // namespace host
