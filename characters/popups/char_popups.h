#pragma once

#include <vector>

#include "registry/types/id_character.h"
#include "host/math/vec2.h"
#include "host/scene/component.h"
#include "host/tween/tween.h"
#include "navigation/i_unit.h"
#include "navigation/units/common_popup.h"

namespace host {
class SceneObject;
class Transform;
class UIImage;
class UIText;
}  // namespace host

class CharUIView;

// Celebrates a character won outside the machine (a quest, the daily chain's secret):
// the character breathing, its name, the quest it rewards; wear it or share it.
class UnlockCharPopup : public CommonPopup, public IWarmuppable<IDCharacter> {
 public:
  host::Transform* UnlockedCharPH = nullptr;
  host::UIText* charText = nullptr;
  host::UIText* questDescriptionText = nullptr;
  host::Transform* questCheck = nullptr;
  float waitForSpuntaEnter = 0.5f;
  float questSpuntaAnimDur = 0.5f;
  host::Vec2 spuantaPunchScaleVect{0.4f, 0.4f};
  host::Vec3 breathTarget{0.92f, 0.92f, 0};
  float breathTime = 0.8f;

  void Warmup(IDCharacter wonChar) override;
  void SetNewChar(IDCharacter wonChar);
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void OnOkTapped();
  void OnShareTapped();

  IDCharacter WonChar() const { return _wonChar; }
  CharUIView* Picture() const { return _charUIView; }

 private:
  IDCharacter _wonChar = IDCharacter::Default;
  CharUIView* _charUIView = nullptr;
  host::Tween _charRespiroTweener;
};

// What a character with catalogue info brings.
class BenefitsPopupUnit : public CommonPopup, public IWarmuppable<IDCharacter> {
 public:
  host::SceneObject* container = nullptr;
  host::UIText* charName = nullptr;
  host::UIImage* charSprite = nullptr;
  host::UIText* infoText = nullptr;
  std::vector<host::SceneObject*> charParticles;
  bool warmuped = false;

  void Warmup(IDCharacter character) override;
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;

 private:
  void SetDecor(bool on);
};

class HideBenefitsButtonView : public host::Component {
 public:
  void OnTap();
};
