#pragma once

#include <array>
#include <vector>

#include "core/singletons/mono_strange.h"
#include "core/singletons/singo.h"
#include "characters/catalogue/quest_texts.h"
#include "characters/catalogue/unlockability.h"
#include "characters/selection/follow_to_unlock_button.h"
#include "registry/types/id_character.h"
#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/tween/tween.h"
#include "host/ui/pointer_handlers.h"
#include "navigation/anim/general_waved_screen_anim.h"
#include "navigation/units/common_screen_unit.h"

namespace host {
class RectTransform;
class UIButton;
class UIImage;
class UIText;
}  // namespace host

class CharUIView;
class CommonButtonView;
class ShowBenefitsSelectedCharButtonView;

// The parts of the selection screen that wave in and out, in two orders: the show's
// (heading first, buttons last) and its reverse.
class CharSelScreenAniscri : public host::Component {
 public:
  host::Ref<host::Transform> ExitButton;
  host::Ref<host::Transform> HeadText;
  host::Ref<host::Transform> CharNameText;
  std::vector<host::Ref<host::Transform>> allChars;
  host::Ref<host::Transform> UIInfButtonsPH;
  host::Ref<host::Transform> UIInfButtonsLaterali;
  host::Ref<host::Transform> charCountTextGO;

  void ShowMe_unit(OnCompleted onComplete);
  void HideMe_unit(OnCompleted onComplete, Animode typeOfAnim);
  void playThisAnimOut_unit(OnCompleted onComplete, int anim);

  const std::vector<WaveAnimComp>& OrderAnim1() const { return orderAnim1; }
  const std::vector<WaveAnimComp>& OrderAnim2() const { return orderAnim2; }

 protected:
  void OnCreate() override;

 private:
  std::vector<WaveAnimComp> orderAnim1;
  std::vector<WaveAnimComp> orderAnim2;
};

class CharCountTextView;

// The character selection screen, always left towards home.
class CharSelScreenUnit : public CommonScreenUnit {
 public:
  IDUI ID() const override { return IDUI::M::S6CharSel; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override { CommonEnableBridges(); }
  void DisableBridges() override { CommonDisableBridges(); }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  host::Ref<CharSelScreenAniscri> screenAnim;
  host::Ref<CharCountTextView> _charCountText;
};

// The fixed area in the middle of the strip: the element that entered it last is the
// selection.
class CharSelector : public Singo<CharSelector> {
 public:
  // How far from the selector an element's slot counts as inside, in strip units.
  float triggerHalfWidth = 60.0f;
  host::Ref<host::RectTransform> content;
  std::vector<host::Ref<host::RectTransform>> slots;

  IDCharacter currentSelectedChar = IDCharacter::Default;
  host::Ref<CharUIView> charUIViewVurrentSelected;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

 private:
  void Select(host::RectTransform& slot);
  void PlayWithSelectedChar();

  std::vector<bool> inside;
};

class CharSelectionScreenEvents : public MonoStrange {
 public:
  host::Ref<CommonButtonView> ExitButton;
  host::Ref<CommonButtonView> SelectCharButton;

  void ExitButtonTapped();
  void PlayButtonTapped();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

// The button area under the strip: what fits the state of the selected character.
class CharButtonsShowerView : public host::Component {
 public:
  host::Ref<host::SceneObject> charIsPlayableGO;
  host::Ref<host::SceneObject> onlyByGachineGO;
  host::Ref<host::SceneObject> onlyByFacebook;
  IFollowToUnlockButton* onlyFacebookButton = nullptr;
  host::Ref<host::SceneObject> onlyByTwitter;
  IFollowToUnlockButton* onlyTwitterButton = nullptr;
  host::Ref<host::SceneObject> onlyByQuestGO;
  ILockedByQuestButton* lockedByQuestButton = nullptr;
  host::Ref<host::SceneObject> watchForMore;
  host::Ref<ShowBenefitsSelectedCharButtonView> showBenefitsCharButton;

  Unlockability charUnlockability = Unlockability::TemporarilyUnset;
  IDCharacter charCurrentlySelected = IDCharacter::Default;

  void CharSelected(IDCharacter idCharacter);
  // The group on show, for tests and the summary of a run.
  const host::SceneObject* ShownGroup() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::array<const host::Ref<host::SceneObject>*, 6> Groups() const;
  // False when the view did not survive it.
  bool ShowOnly(const host::SceneObject* group);
};

// Shares the selected character; an overlay that the button area enters and leaves.
class ShareSelectedCharButtonView : public CommonScreenUnit {
 public:
  host::Ref<host::UIButton> myButton;

  IDUI ID() const override { return IDUI::Indies::ShareSelectedChar; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override {}
  void DisableBridges() override {}
  void OnTap();
};

// Opens the benefits popup of the selected character.
class ShowBenefitsSelectedCharButtonView : public host::Component, public IUnit {
 public:
  host::Ref<host::UIButton> myButton;

  IDUI ID() const override { return IDUI::Indies::ShowBenefitsButton; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override {}
  void DisableBridges() override {}
  void SetCharToShowBenefits(IDCharacter character) { _charToShowBenefits = character; }
  void OnTap();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  IDCharacter _charToShowBenefits = IDCharacter::Default;
};

// The button of a locked gacha character: pressing it shakes it and says no.
class LockeCharSelectedButtonView : public host::Component, public host::UIPressHandler {
 public:
  float xOffSet = 15;
  float yPos = 15;
  float SingleShakeDur = 0.07f;
  host::Ref<host::UIImage> SpriteUp;
  host::Ref<host::UIImage> SpriteDown;
  host::Color spriteUpColorPressed{0.8f, 0.8f, 0.8f, 1};
  host::Color spriteDownColorPressed{0.6f, 0.6f, 0.6f, 1};

  void OnPointerDown(const host::PointerEvent& eventData) override;
  void OnPointerUp(const host::PointerEvent& eventData) override;
  bool Shaking() const { return shake.IsPlaying(); }

 protected:
  void OnCreate() override;

 private:
  host::Color spriteUpDefCol = host::Color::White();
  host::Color spriteDownDefCol = host::Color::White();
  host::Tween shake;
};

class SelectedCharTextView : public host::Component {
 public:
  void SetSelectedCharText(IDCharacter selectedChar);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnLanguageChanged();
  IDCharacter shown = IDCharacter::Default;
};

// The first selection after the screen opens is silent, and so is the same one again.
class SelectedCharSoundManager : public host::Component {
 public:
  bool ignoreFirstSelection = true;
  IDCharacter lastCharSelected = IDCharacter::Default;

 protected:
  void OnCreate() override;
  void OnEnable() override { ignoreFirstSelection = true; }
  void OnDestroy() override;

 private:
  void OnCharSelected(IDCharacter id);
};

// "open/all", both without the always-open Random entry.
class CharCountTextView : public host::Component {
 public:
  void UpdateCharCount();

 protected:
  void OnCreate() override;
  void OnEnable() override { UpdateCharCount(); }
  void OnDestroy() override;
};

class TapButtonSoundChar : public host::Component {
 public:
  void Play();
};
