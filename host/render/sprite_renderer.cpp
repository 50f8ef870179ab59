/*
 * Places a sprite in the world through its transform and passes it to AddSprite. Render is shared
 * by both renderers; the sliced one changes the result by overriding the size and drawing hooks.
 */
#include "host/render/sprite_renderer.h"

#include "host/render/sprite_drawing.h"
#include "host/scene/transform.h"

namespace host {

Vec2 SpriteRenderer::LocalSize() const { return sprite_ ? sprite_->Size() : Vec2{}; }

Rect SpriteRenderer::LocalRect() const {
  const Vec2 size = LocalSize();
  const Vec2 pivot = sprite_ ? sprite_->pivot : Vec2{0.5f, 0.5f};
  // A 200 by 100 pixel sprite with pivot (0.5, 0) gives {-1, 0, 2, 1}, which puts the pivot on the
  // object's origin.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 SpriteRenderer::PixelSize() const { return sprite_ ? sprite_->pixelSize : Vec2{}; }

void SpriteRenderer::Render(const WorldView& view, DrawList& list, RenderScratch&) const {
  if (!sprite_) return;
  const Rect local = LocalRect();
  const CanvasBox where = view.BoxOf(GetTransform(), local.Center(), local.Size());
  AddSprite(list, *sprite_, where, PixelSize(), Drawing());
}

SpriteDrawing SpriteRenderer::Drawing() const {
  SpriteDrawing drawing;
  drawing.color = color_;
  drawing.flipX = flipX_;
  drawing.flipY = flipY_;
  return drawing;
}

SlicedSpriteRenderer::SlicedSpriteRenderer(SpritePtr sprite) : SpriteRenderer(std::move(sprite)) {
  // The parameter has been moved from by now, so the base's copy is read. A later SetSprite leaves
  // the dimensions as they are.
  if (GetSprite()) dimensions_ = GetSprite()->pixelSize;
}

Edges SlicedSpriteRenderer::Border() const {
  if (border_) return *border_;
  return GetSprite() ? GetSprite()->border : Edges{};
}

void SlicedSpriteRenderer::SetBorder(Edges border) { border_ = border; }

SpriteDrawing SlicedSpriteRenderer::Drawing() const {
  SpriteDrawing drawing = SpriteRenderer::Drawing();
  drawing.sliced = true;
  // Left unset, this lets AddSprite fall back to the sprite's own border.
  drawing.border = border_;
  return drawing;
}

}  // namespace host
