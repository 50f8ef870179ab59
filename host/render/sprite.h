#pragma once

#include <memory>
#include <string>

#include "host/backend/draw_list.h"
#include "host/math/vec2.h"

namespace host {

// A picture asset: a texture from assets/ or a shape drawn procedurally. Sizes are in
// sprite pixels; the world size follows at 100 pixels per unit. Sprites are shared and
// immutable once made: renderers hold them by shared pointer.
struct Sprite {
  static constexpr float kPixelsPerUnit = 100.0f;

  std::string name;
  std::string texture;  // "ui/button" for assets/ui/button.png; empty for a shape
  ShapeKind shape = ShapeKind::Rectangle;
  Vec2 pixelSize{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};     // fraction of the size from the bottom-left corner
  Edges border;               // sliced drawing: the frame widths, in sprite pixels
  float cornerRadius = 0.0f;  // rounded rectangles, in sprite pixels
  float thickness = 0.0f;     // rings, in sprite pixels

  bool IsTextured() const { return !texture.empty(); }
  Vec2 Size() const { return pixelSize / kPixelsPerUnit; }

  static std::shared_ptr<const Sprite> Textured(std::string name, std::string texture, Vec2 pixelSize,
                                                Edges border = {});
  static std::shared_ptr<const Sprite> Shape(std::string name, ShapeKind shape, Vec2 pixelSize,
                                             float cornerRadius = 0.0f, float thickness = 0.0f);
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace host
