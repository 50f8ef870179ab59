#pragma once

#include <string_view>

#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/render/renderer.h"

namespace host {

// A rectangle shaded from a bottom colour to a top colour, centred on its object. The
// colours are also reachable by their material property names, "_Color" (bottom) and
// "_Color2" (top), which is how scene code addresses them.
class GradientQuad : public Renderer {
 public:
  static constexpr std::string_view kBottomColorProperty = "_Color";
  static constexpr std::string_view kTopColorProperty = "_Color2";

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 worldSize) { size_ = worldSize; }
  Color BottomColor() const { return bottom_; }
  void SetBottomColor(Color color) { bottom_ = color; }
  Color TopColor() const { return top_; }
  void SetTopColor(Color color) { top_ = color; }

  // An unknown property name changes nothing and reads as white, with a warning.
  void SetColor(std::string_view property, Color color);
  Color GetColor(std::string_view property) const;

  void Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const override;

 private:
  Vec2 size_{1.0f, 1.0f};
  Color bottom_ = Color::White();
  Color top_ = Color::White();
};

}  // namespace host
