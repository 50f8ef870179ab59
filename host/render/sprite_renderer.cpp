#include "host/render/sprite_renderer.h"

#include "host/render/sprite_drawing.h"
#include "host/scene/transform.h"

namespace host {

Vec2 SpriteRenderer::LocalSize() const { return sprite_ ? sprite_->Size() : Vec2{}; }

Vec2 SpriteRenderer::PixelSize() const { return sprite_ ? sprite_->pixelSize : Vec2{}; }

void SpriteRenderer::Render(const WorldView& view, DrawList& list, RenderScratch&) const {
  if (!sprite_) return;
  const Vec2 size = LocalSize();
  const Vec2 center{(0.5f - sprite_->pivot.x) * size.x, (0.5f - sprite_->pivot.y) * size.y};
  const CanvasBox where = view.BoxOf(GetTransform(), center, size);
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
  drawing.border = border_;
  return drawing;
}

}  // namespace host
