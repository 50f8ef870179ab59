/*
 * Declares the popup for a won character, the popup for a character's benefits and the button that
 * closes the latter. The public references are filled from outside and may be empty; the code
 * tests most of them before use. Both popups receive their character by Warmup, ahead of Show.
 */
#pragma once

#include <vector>

#include "host/scene/ref.h"
#include "registry/types/id_character.h"
#include "host/math/vec2.h"
#include "host/scene/ref.h"
#include "host/scene/component.h"
#include "host/tween/tween.h"
#include "navigation/i_unit.h"
#include "navigation/units/common_popup.h"

namespace host {
class ParticleSystem;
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
  host::Ref<host::Transform> UnlockedCharPH;
  host::Ref<host::UIText> charText;
  host::Ref<host::UIText> questDescriptionText;
  host::Ref<host::Transform> questCheck;
  host::Ref<host::ParticleSystem> coriandoli;
  // Seconds between the start of Show and the check mark's punch.
  float waitForSpuntaEnter = 0.5f;
  float questSpuntaAnimDur = 0.5f;
  host::Vec2 spuantaPunchScaleVect{0.4f, 0.4f};
  // One leg of the breathing: x and y go to 92% of full size in breathTime seconds, then back.
  host::Vec3 breathTarget{0.92f, 0.92f, 0};
  float breathTime = 0.8f;

  void Warmup(IDCharacter wonChar) override;
  void SetNewChar(IDCharacter wonChar);
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void OnOkTapped();
  void OnShareTapped();

  IDCharacter WonChar() const { return _wonChar; }
  CharUIView* Picture() const { return _charUIView.Get(); }

 private:
  IDCharacter _wonChar = IDCharacter::Default;
  // Set by SetNewChar and cleared by Hide, so Picture returns null outside that span.
  host::Ref<CharUIView> _charUIView;
  // Kept so that the endless loop can be killed before its view is destroyed.
  host::Tween _charRespiroTweener;
};

// What a character with catalogue info brings.
class BenefitsPopupUnit : public CommonPopup, public IWarmuppable<IDCharacter> {
 public:
  host::Ref<host::SceneObject> container;
  host::Ref<host::UIText> charName;
  host::Ref<host::UIImage> charSprite;
  host::Ref<host::UIText> infoText;
  std::vector<host::Ref<host::SceneObject>> charParticles;
  // Set by Warmup, demanded by Show and cleared by a Hide that the popup survives, so each showing
  // needs its own Warmup.
  bool warmuped = false;

  void Warmup(IDCharacter character) override;
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
};

class HideBenefitsButtonView : public host::Component {
 public:
  void OnTap();
};
