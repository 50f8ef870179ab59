#pragma once

#include "host/math/rect.h"
#include "host/render/sprite_renderer.h"

namespace host {

// A sprite of which only a window shows. The clip rectangle is in fractions of the
// sprite, measured from its bottom-left corner ({0, 0, 1, 1} shows it all); it is kept
// inside the sprite, so the window never reaches past the picture.
class ClippedSpriteRenderer : public SpriteRenderer {
 public:
  ClippedSpriteRenderer() = default;
  explicit ClippedSpriteRenderer(SpritePtr sprite) : SpriteRenderer(std::move(sprite)) {}

  Rect ClipRect() const { return clipRect_; }
  void SetClipRect(Rect fractions);

  // The part of the sprite that shows, in the object's local units.
  Rect LocalClipRect() const;

  void Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const override;

 private:
  Rect clipRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace host
