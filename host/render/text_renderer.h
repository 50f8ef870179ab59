#pragma once

#include <string>
#include <utility>

#include "host/backend/draw_list.h"
#include "host/math/color.h"
#include "host/render/renderer.h"

namespace host {

// Text placed in the world: aligned around its object's position, a line `Size()` world
// units high, turned and scaled with the transform.
class TextRenderer : public Renderer {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  float Size() const { return size_; }
  void SetSize(float worldUnits) { size_ = worldUnits; }
  TextAlign HorizontalAlignment() const { return horizontal_; }
  TextAlign VerticalAlignment() const { return vertical_; }
  void SetAlignment(TextAlign horizontal, TextAlign vertical = TextAlign::Center) {
    horizontal_ = horizontal;
    vertical_ = vertical;
  }
  bool Bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }
  // The widest the text may be drawn, in world units at the object's scale (0: no
  // bound): a longer text is drawn smaller until it fits, the way a label fits its box,
  // but never below half its size.
  float MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(float worldUnits) { maxWidth_ = worldUnits; }

  // The width in world units of the text as drawn (the widest line), at the object's
  // scale: what the renderer's world bounds measure along x.
  float RenderedWidth() const;

  void Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const override;

 private:
  std::string text_;
  Color color_ = Color::White();
  float size_ = 0.5f;
  TextAlign horizontal_ = TextAlign::Center;
  TextAlign vertical_ = TextAlign::Center;
  bool bold_ = false;
  float maxWidth_ = 0.0f;
};

}  // namespace host
