#pragma once

#include <optional>
#include <utility>

#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/render/renderer.h"
#include "host/render/sprite_drawing.h"
#include "host/render/sprite.h"

namespace host {

// A sprite in the world at its natural size (100 pixels per unit), placed by the
// transform around the sprite's pivot and tinted by a colour.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr sprite) : sprite_(std::move(sprite)) {}

  const SpritePtr& GetSprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // The drawn size in the object's local units.
  virtual Vec2 LocalSize() const;
  // The drawn rectangle in the object's local units, placed around the sprite's pivot.
  Rect LocalRect() const;

  void Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const override;

 protected:
  // The size in sprite pixels the drawing stands for.
  virtual Vec2 PixelSize() const;
  virtual SpriteDrawing Drawing() const;

 private:
  SpritePtr sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
};

// A sprite drawn as a nine-patch at given pixel dimensions: the border keeps its size
// while the edges and centre stretch. The border is the sprite's unless one is set here.
class SlicedSpriteRenderer : public SpriteRenderer {
 public:
  SlicedSpriteRenderer() = default;
  explicit SlicedSpriteRenderer(SpritePtr sprite);

  Vec2 Dimensions() const { return dimensions_; }
  void SetDimensions(Vec2 pixels) { dimensions_ = pixels; }
  Edges Border() const;
  void SetBorder(Edges border);

  Vec2 LocalSize() const override { return dimensions_ / Sprite::kPixelsPerUnit; }

 protected:
  Vec2 PixelSize() const override { return dimensions_; }
  SpriteDrawing Drawing() const override;

 private:
  Vec2 dimensions_{100.0f, 100.0f};
  std::optional<Edges> border_;
};

}  // namespace host
