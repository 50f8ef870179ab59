/*
 * Draws a character's picture and keeps its look in step with the lock state. The factory builds
 * the object tree while it is switched off, hands the parts to the view and then wakes it; the
 * view then stores the parts' own colours and the mask's size, from which later tints and reveals
 * are worked out. The lock state comes from UnlockCharsModel, unless SetLocked sets it directly,
 * and is passed on to the look receivers on the same object.
 */
#include "characters/selection/char_ui_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "characters/catalogue/char_bij.h"
#include "characters/catalogue/character_identifier.h"
#include "characters/skins/char_skin_loader.h"
#include "characters/skins/skin_template.h"
#include "characters/unlock/unlock_chars_model.h"
#include "registry/pg_sig.h"
#include "host/log/log.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/resources/resources.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/mask.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"

namespace {

void Tint(const host::Ref<host::UIImage>& image, host::Color color) {
  if (image) image->SetColor(color);
}

void SetShown(const host::Ref<host::UIImage>& image, bool shown) {
  if (image) image->Object().SetActive(shown);
}

}  // namespace

IDCharacter CharUIView::ID() const {
  const auto* identifier = GetComponent<CharacterIdentifier>();
  return identifier != nullptr ? identifier->GetIDCharacter() : IDCharacter::Default;
}

void CharUIView::OnCreate() {
  // The size and colours are read before the first tint. Read later, they could already hold the
  // locked tint, and each change of state would darken the picture further.
  if (mask) maskSize = mask->GetRect().Size();
  if (body) bodyColor = body->GetColor();
  if (face) faceColor = face->GetColor();
  SetShown(face, !FaceIncluded);
  pgSIG::Char().UpdateLockedCharsInSelectionScreen.AddListener<&CharUIView::UpdateCharVisualstate>(this);
  UpdateCharVisualstate();
}

void CharUIView::OnEnable() {
  // Re-reading the model also replaces a state set through SetLocked. Characters unlocked by
  // default skip it.
  if (CharBij::GetCharUnlockability(ID()) != Unlockability::UnlockedByDefault) UpdateCharVisualstate();
}

void CharUIView::OnDestroy() {
  pgSIG::Char().UpdateLockedCharsInSelectionScreen.RemoveListener<&CharUIView::UpdateCharVisualstate>(this);
}

void CharUIView::SetLocked(bool locked) {
  _locked = locked;
  SetLockedState(locked);
}

void CharUIView::UpdateCharVisualstate() {
  _locked = UnlockCharsModel::me()->IsCharLocked(ID());
  SetLockedState(_locked);
}

// Changes the look only: Locked() keeps its old answer when this is called directly. The tint
// multiplies the stored colours, so a face red of 0.2 becomes 0.1176 under the default locked tint
// of 0.588 and 0.2 again when opened.
void CharUIView::SetLockedState(bool isLocked) {
  const host::Color tint = isLocked ? LockedOscurato : OpenDefaultColor;
  SetShown(Lock, isLocked);
  Tint(body, bodyColor * tint);
  SetShown(bottom, !isLocked);
  Tint(face, faceColor * tint);
  Object().ForEachComponent<ICharUILookReceiver>([&](ICharUILookReceiver& receiver) {
    if (isLocked) {
      receiver.SetAsLocked(*this);
    } else {
      receiver.SetAsOpen(*this);
    }
  });
}

// Resizes the mask and leaves the body alone: with a mask 260 high, 0.25 leaves 65 visible, and
// 1.5 counts as 1.
void CharUIView::SetVisiblePerc(float value) {
  _visiblePerc = std::clamp(value, 0.0f, 1.0f);
  if (mask) mask->SetHeight(maskSize.y * _visiblePerc);
}

void CharUIView::SetBottomActive(bool isBottomActive) { SetShown(bottom, isBottomActive); }

void CharUIView::ChangeSortingLayers(int32_t sortingLayerId) {
  std::vector<host::Renderer*> renderers;
  Object().GetComponentsInChildren(renderers, true);
  for (host::Renderer* renderer : renderers) renderer->SetSortingLayerId(sortingLayerId);
}

// ---- Pictures --------------------------------------------------------------------------

namespace {

// One anchor point serves both corners, so the size is absolute, and the pivot takes the anchor's
// height, so position.y counts from the parent's foot when anchor.y is 0.
host::UIImage& Picture(host::Scene& scene, host::SceneObject& parent, const char* name, host::SpritePtr sprite,
                       host::Vec2 position, host::Vec2 size, host::Vec2 anchor) {
  host::SceneObject& object = scene.CreateObject(name, &parent);
  auto& rect = object.AddComponent<host::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot({0.5f, anchor.y});
  rect.SetAnchoredPosition(position);
  rect.SetSize(size);
  auto& image = object.AddComponent<host::UIImage>(std::move(sprite));
  image.SetRaycastTarget(false);
  return image;
}

std::optional<nlohmann::json> SkinData(IDCharacter id) {
  return host::Resources::LoadJson(std::string(CharSkinLoader::SkinsFolder) + CharBij::GetSkinResourcePath(id));
}

SkinLook LookOf(IDCharacter id) {
  std::optional<nlohmann::json> data = SkinData(id);
  // The default character is not tried twice, and its missing data gives no error here. With
  // nothing loaded at all, ReadLook gets an empty JSON value.
  if (!data && id != IDCharacter::Default) {
    host::Log::Error("Character picture '" + CharBij::GetUIResourcePath(id) +
                     "' is missing; drawing the default character instead.");
    data = SkinData(IDCharacter::Default);
  }
  return SkinTemplate::ReadLook(data ? *data : nlohmann::json());
}

}  // namespace

CharUIView& CharUIFactory::Instantiate(host::Scene& scene, IDCharacter id, host::SceneObject& parent) {
  const SkinLook look = LookOf(id);
  host::SceneObject& root = scene.CreateObject(CharBij::GetUIResourcePath(id), &parent);
  // Kept inactive until the parts are assigned, because OnCreate reads them: woken earlier, the
  // view would store no mask size and SetVisiblePerc would squeeze the mask to nothing.
  root.SetActive(false);
  auto& rect = root.AddComponent<host::RectTransform>();
  rect.SetSize({kBodySize.x, kBodySize.y + 60});

  host::UIImage& base = Picture(scene, root, "Bottom",
                                host::Sprite::Shape("charui_base", host::ShapeKind::Circle, {260, 60}), {0, 0},
                                {260, 60}, {0.5f, 0});
  base.SetColor({0, 0, 0, 0.25f});

  // The mask grows from the element's foot; the body keeps its place while it does.
  host::SceneObject& maskObject = scene.CreateObject("Mask", &root);
  auto& maskRect = maskObject.AddComponent<host::RectTransform>();
  maskRect.SetAnchors({0.5f, 0}, {0.5f, 0});
  maskRect.SetPivot({0.5f, 0});
  // The root is 260 + 60 = 320 high; raised by 30, the body spans 30 to 290 and its lower edge
  // meets the middle of the 60-high base.
  maskRect.SetAnchoredPosition({0, 30});
  maskRect.SetSize(kBodySize);
  maskObject.AddComponent<host::Mask>().SetShowMaskGraphic(false);
  maskObject.AddComponent<host::UIImage>().SetRaycastTarget(false);

  host::UIImage& body = Picture(scene, maskObject, "Body",
                                host::Sprite::Shape("charui_body", host::ShapeKind::RoundedRectangle, kBodySize, 70),
                                {0, 0}, kBodySize, {0.5f, 0});
  body.SetColor(look.body);
  // As a child of the body the face is revealed with it; the padlock hangs on the root, outside
  // the mask.
  host::UIImage& face = Picture(scene, body.Object(), "Face",
                                FacePicture(look.face),
                                {0, 90}, {160, 94}, {0.5f, 0});
  face.SetColor({0.2f, 0.2f, 0.3f, 1});
  host::UIImage& padlock = Picture(scene, root, "Lock",
                                   host::Sprite::Shape("charui_lock", host::ShapeKind::RoundedRectangle, {90, 80}, 16),
                                   {0, 130}, {90, 80}, {0.5f, 0});
  padlock.SetColor({0.25f, 0.25f, 0.3f, 1});
  Picture(scene, padlock.Object(), "Shackle", host::Sprite::Shape("charui_shackle", host::ShapeKind::Ring, {70, 70}, 0, 12),
          {0, 50}, {70, 70}, {0.5f, 0})
      .SetColor({0.25f, 0.25f, 0.3f, 1});

  root.AddComponent<CharacterIdentifier>();
  auto& view = root.AddComponent<CharUIView>();
  view.body = &body;
  view.face = &face;
  view.bottom = &base;
  view.Lock = &padlock;
  view.mask = &maskRect;
  root.SetActive(true);
  return view;
}
