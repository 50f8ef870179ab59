/*
 * Builds sprites in two forms: each factory fills a fresh Sprite and hands it out as a pointer to
 * const, so holders can share it but not change it. Fields a factory does not set keep their
 * defaults.
 */
#include "host/render/sprite.h"

#include <utility>

namespace host {

std::shared_ptr<const Sprite> Sprite::Textured(std::string name, std::string texture, Vec2 pixelSize,
                                               Edges border) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  // An empty name here makes IsTextured() false, and the sprite then draws as a plain rectangle.
  sprite->texture = std::move(texture);
  sprite->pixelSize = pixelSize;
  sprite->border = border;
  return sprite;
}

std::shared_ptr<const Sprite> Sprite::Shape(std::string name, ShapeKind shape, Vec2 pixelSize, float cornerRadius,
                                            float thickness) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->shape = shape;
  sprite->pixelSize = pixelSize;
  sprite->cornerRadius = cornerRadius;
  sprite->thickness = thickness;
  return sprite;
}

}  // namespace host
