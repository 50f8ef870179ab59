#pragma once

#include <functional>

#include "characters/skins/skin_world_color.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// Tints a world element in one of the selected skin's world colours, a frame after it is
// created and again at every skin change.
class SkinWorldColorSetterBase : public host::Component {
 public:
  // The world colours of the skin now loaded, or none before the first skin; the scene
  // wires it to the character skin model.
  static std::function<const ICharSkinWorldColors*()>& ColorsSource();

  SkinWorldColor skinWorldColor = SkinWorldColor::PlatformBody;

  void SetColor();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  virtual void Paint(const ICharSkinWorldColors& colors) = 0;
};

// The text takes the skin colour whole, alpha included.
class WorldTextSkinWorldColorSetterView : public SkinWorldColorSetterBase {
 public:
  host::Ref<host::TextRenderer> text;

 protected:
  void Paint(const ICharSkinWorldColors& colors) override;
};

// The sprite keeps its own alpha.
class SpriteSkinWorldColorSetterView : public SkinWorldColorSetterBase {
 public:
  host::Ref<host::SpriteRenderer> _sprite;

 protected:
  void OnCreate() override;
  void Paint(const ICharSkinWorldColors& colors) override;

 private:
  void TakeSprite();
};
