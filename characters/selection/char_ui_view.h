#pragma once

#include <cstdint>

#include "registry/types/id_character.h"
#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class RectTransform;
class Scene;
class SceneObject;
class UIImage;
}  // namespace host

class CharUIView;

// Components beside a character picture that follow its look (the watch tints its clock).
class ICharUILookReceiver {
 public:
  virtual ~ICharUILookReceiver() = default;
  virtual void SetAsLocked(const CharUIView& view) = 0;
  virtual void SetAsOpen(const CharUIView& view) = 0;
};

// The picture of one character: a strip element, the gacha prize, the unlock popup's
// character. Locked characters are darkened with a padlock and no base; the body can be
// revealed from the bottom up through its mask.
class CharUIView : public host::Component {
 public:
  bool FaceIncluded = false;
  host::Color LockedOscurato{0.588f, 0.588f, 0.588f, 1};
  host::Color OpenDefaultColor = host::Color::White();

  // Set by whoever builds the picture, before it is woken.
  host::Ref<host::UIImage> body;
  host::Ref<host::UIImage> face;
  host::Ref<host::UIImage> bottom;
  host::Ref<host::UIImage> Lock;
  host::Ref<host::RectTransform> mask;

  IDCharacter ID() const;
  bool Locked() const { return _locked; }
  void SetLocked(bool locked);
  void UpdateCharVisualstate();
  void SetLockedState(bool isLocked);
  float VisiblePerc() const { return _visiblePerc; }
  // 0 hides the body, 1 shows all of it.
  void SetVisiblePerc(float value);
  host::Vec2 BodySize() const { return maskSize; }
  void SetBottomActive(bool isBottomActive);
  // Every renderer below the picture draws on that layer, so the picture can stand over
  // what it is placed on.
  void ChangeSortingLayers(int32_t sortingLayerId);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  host::Vec2 maskSize{};
  // The pictures' own colours, which the locked or open tint multiplies.
  host::Color bodyColor = host::Color::White();
  host::Color faceColor = host::Color::White();
  float _visiblePerc = 1.0f;
  bool _locked = false;
};

// Builds character pictures named "CharUI_" and the character's name, coloured from its
// skin data. A character whose data is missing is drawn in the default character's look,
// with an error, so a screen never lacks a picture.
class CharUIFactory {
 public:
  static constexpr host::Vec2 kBodySize{220, 260};

  CharUIFactory() = delete;
  // Under `parent`, active; the picture's creation gives it its character's look.
  static CharUIView& Instantiate(host::Scene& scene, IDCharacter id, host::SceneObject& parent);
};
