#pragma once

#include "host/render/sprite.h"
#include "host/ui/ui_graphic.h"

namespace host {

// A picture over its rectangle: the sprite stretched (or drawn as a nine-patch whose
// border keeps one canvas unit per sprite pixel), or a plain rectangle of the colour when
// there is no sprite. A touch target by default.
class UIImage : public UIGraphic {
 public:
  enum class Type : uint8_t { Simple, Sliced };

  UIImage() : UIGraphic(true) {}
  explicit UIImage(SpritePtr sprite) : UIGraphic(true), sprite_(std::move(sprite)) {}

  const SpritePtr& GetSprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  Type GetType() const { return type_; }
  void SetType(Type type) { type_ = type; }

  void RenderUI(const UIView& view, DrawList& list) const override;

 private:
  SpritePtr sprite_;
  Type type_ = Type::Simple;
};

}  // namespace host
