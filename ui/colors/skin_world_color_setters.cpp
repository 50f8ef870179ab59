/*
 * Tints texts and sprites with a colour of the current skin. The base class asks ColorsSource for
 * the colours one frame after creation and at each new-skin signal, then passes them to the
 * subclass's Paint. While no source is wired or it returns null, the element keeps its colour.
 */
#include "ui/colors/skin_world_color_setters.h"

#include "registry/pg_sig.h"
#include "host/scene/scene_object.h"
#include "host/schedule/scheduler.h"

std::function<const ICharSkinWorldColors*()>& SkinWorldColorSetterBase::ColorsSource() {
  // One source shared by all setters, returned by reference so that it can be assigned.
  static std::function<const ICharSkinWorldColors*()> source;
  return source;
}

void SkinWorldColorSetterBase::OnCreate() {
  host::Scheduler::Current().NextFrame([this] { SetColor(); }, this);
  pgSIG::Char().NewSkinWorldColorAvailable.AddListener<&SkinWorldColorSetterBase::SetColor>(this);
}

void SkinWorldColorSetterBase::OnDestroy() {
  pgSIG::Char().NewSkinWorldColorAvailable.RemoveListener<&SkinWorldColorSetterBase::SetColor>(this);
}

void SkinWorldColorSetterBase::SetColor() {
  const ICharSkinWorldColors* colors = ColorsSource() ? ColorsSource()() : nullptr;
  if (colors != nullptr) Paint(*colors);
}

void WorldTextSkinWorldColorSetterView::Paint(const ICharSkinWorldColors& colors) {
  if (text) text->SetColor(colors.GetColor(skinWorldColor));
}

void SpriteSkinWorldColorSetterView::TakeSprite() {
  // Keeps a sprite that is already assigned and looks for one only when the reference is empty.
  if (!_sprite) _sprite = GetComponent<host::SpriteRenderer>();
}

void SpriteSkinWorldColorSetterView::OnCreate() {
  TakeSprite();
  SkinWorldColorSetterBase::OnCreate();
}

void SpriteSkinWorldColorSetterView::Paint(const ICharSkinWorldColors& colors) {
  TakeSprite();
  if (!_sprite) return;
  const host::Color skin = colors.GetColor(skinWorldColor);
  // A skin colour (1, 0.5, 0, 1) on a sprite with alpha 0.3 gives (1, 0.5, 0, 0.3).
  _sprite->SetColor(host::Color(skin.r, skin.g, skin.b, _sprite->Alpha()));
}
