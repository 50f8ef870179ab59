/*
 * Runs the character selection screen, from its entrance to the choice of a character.
 * CharSelector watches which slot slides under the selector and fires CharSelected; the button
 * area, name text and sound react to that signal independently. The play button fires
 * PlayWithSelectedChar, which the selector turns into a skin change for the character it last
 * recorded. CharSelScreenUnit shows and hides the whole screen, with the waves prepared by
 * CharSelScreenAniscri. Listeners are added in OnCreate and removed in OnDestroy, and code that
 * fires signals or switches objects must expect its own objects to disappear meanwhile.
 */
#include "characters/selection/char_sel_screen.h"

#include <array>
#include <string>

#include "characters/catalogue/char_bij.h"
#include "characters/catalogue/character_identifier.h"
#include "characters/selection/char_ui_view.h"
#include "characters/selection/selection_strip.h"
#include "characters/unlock/unlock_chars_model.h"
#include "host/scene/live_targets.h"
#include "registry/pg_sig.h"
#include "foundation/sound/id_sounds.h"
#include "foundation/sound/sound_managers.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "navigation/juliet.h"
#include "navigation/showpar.h"
#include "navigation/units/button_tap_log.h"
#include "navigation/units/common_button_view.h"

namespace {

using Morvane::Library::SoundSystem::Sounder;

// May be null, so each user has a path without animation that still reaches the final state.
GeneralWavedScreenAnim* Wave() { return GeneralWavedScreenAnim::me(); }

void SetGroup(host::SceneObject* group, bool shown) {
  if (group != nullptr) group->SetActive(shown);
}

// The button's parent is scaled when there is one, so siblings under it appear and vanish together
// with the button.
host::Transform* VisiblePart(host::Component& button) {
  host::SceneObject* parent = button.Object().Parent();
  return parent != nullptr ? &parent->GetTransform() : &button.Object().GetTransform();
}

// The part is set to zero first so that it grows from nothing. With no wave to grow it, it goes
// straight to full size, or it would stay invisible.
void PopIn(host::Transform& part) {
  part.SetLocalScale(host::Vec3::Zero());
  host::Transform* parts[] = {&part};
  if (GeneralWavedScreenAnim* wave = Wave()) {
    wave->DoAnimIn_SingleRow(parts);
  } else {
    part.SetLocalScale(host::Vec3::One());
  }
}

}  // namespace

// ---- Wave ------------------------------------------------------------------------------

void CharSelScreenAniscri::OnCreate() {
  auto add = [](std::vector<WaveAnimComp>& list, host::Ref<host::Transform> element, int32_t row) {
    if (element != nullptr) list.emplace_back(element.Get(), row);
  };
  // The two orders mirror each other: an element's rows add up to 3. The exit button is in row 0
  // of the first and row 3 of the second, while the slots are in rows 2 and 1. A new element
  // should keep that sum.
  for (auto* list : {&orderAnim1, &orderAnim2}) {
    const bool first = list == &orderAnim1;
    add(*list, ExitButton, first ? 0 : 3);
    add(*list, HeadText, first ? 0 : 3);
    add(*list, CharNameText, first ? 1 : 2);
    for (host::Transform* slot : host::LiveTargets(allChars)) add(*list, slot, first ? 2 : 1);
    add(*list, UIInfButtonsPH, first ? 3 : 0);
    add(*list, UIInfButtonsLaterali, first ? 3 : 0);
    add(*list, charCountTextGO, first ? 1 : 2);
  }
  // The starting pose comes from orderAnim1 because ShowMe_unit plays that order.
  GeneralWavedScreenAnim::SetInitStateForAnim(orderAnim1);
}

void CharSelScreenAniscri::ShowMe_unit(OnCompleted onComplete) {
  if (GeneralWavedScreenAnim* wave = Wave()) return wave->DoAnimIn(std::move(onComplete), orderAnim1);
  onComplete();
}

// Only CharSel_AnimOutSup picks the first order; every other mode leaves by the second.
void CharSelScreenAniscri::HideMe_unit(OnCompleted onComplete, Animode typeOfAnim) {
  playThisAnimOut_unit(std::move(onComplete), typeOfAnim == Animode::CharSel_AnimOutSup ? 1 : 2);
}

// An unknown number is logged and treated as 1, so the hide still completes.
void CharSelScreenAniscri::playThisAnimOut_unit(OnCompleted onComplete, int anim) {
  if (anim != 1 && anim != 2) {
    host::Log::Warning("No such anim found = " + std::to_string(anim) + ". Playing default anim from sup.");
    anim = 1;
  }
  if (GeneralWavedScreenAnim* wave = Wave()) {
    return wave->DoAnimOut(std::move(onComplete), anim == 1 ? orderAnim1 : orderAnim2);
  }
  onComplete();
}

// ---- Unit ------------------------------------------------------------------------------

void CharSelScreenUnit::OnCreate() {
  CommonScreenUnit::OnCreate();
  // May be null, in which case Show and Hide finish at once without a wave.
  screenAnim = GetComponent<CharSelScreenAniscri>();
  _charCountText = Object().GetComponentInChildren<CharCountTextView>(true);
}

// The screen starts hidden but at full scale, so VisuOn alone is enough to bring it back.
void CharSelScreenUnit::OnStart() {
  VisuOff();
  VisuLocalScale1();
}

void CharSelScreenUnit::Show(const OnCompleted& onCompleted, Animode) {
  onShowCompleted = onCompleted;
  VisuOn();
  // The wave may end after the screen is destroyed, so the callback tests this handle before it
  // touches any member.
  const host::LifeHandle life = Life();
  OnCompleted shown = [this, life] {
    if (!life.Alive()) return;
    EnableBridges();
    // Emptying the member before the call lets the callback start another show without having its
    // own completion wiped.
    if (OnCompleted done = std::exchange(onShowCompleted, nullptr)) done();
  };
  if (_charCountText != nullptr) _charCountText->UpdateCharCount();
  Sounder::Fx().Play(IDSounds::UISounds::ENTER_OPTION_AND_SELECTION);
  // Fired after VisuOn and before the entrance wave, so the strip is asked to move to the current
  // character as the screen comes in.
  pgSIG::UI().ScrollToSelectedChar.Fire();
  if (screenAnim == nullptr) return shown();
  screenAnim->ShowMe_unit(std::move(shown));
}

// The bridges are disabled before the wave starts, but the visuals stay on until it ends;
// switching them off earlier would cut the animation.
void CharSelScreenUnit::Hide(const OnCompleted& onCompleted, Animode animode) {
  onHideCompleted = onCompleted;
  DisableBridges();
  const host::LifeHandle life = Life();
  OnCompleted hidden = [this, life] {
    if (!life.Alive()) return;
    VisuOff();
    if (OnCompleted done = std::exchange(onHideCompleted, nullptr)) done();
  };
  if (screenAnim == nullptr) return hidden();
  screenAnim->HideMe_unit(std::move(hidden), animode);
}

// ---- Selector --------------------------------------------------------------------------

void CharSelector::OnCreate() {
  Singo<CharSelector>::OnCreate();
  pgSIG::Char().PlayWithSelectedChar.AddListener<&CharSelector::PlayWithSelectedChar>(this);
}

void CharSelector::OnDestroy() {
  pgSIG::Char().PlayWithSelectedChar.RemoveListener<&CharSelector::PlayWithSelectedChar>(this);
}

// A selection's listeners may destroy the selector, the strip or a slot at once: the walk
// asks for the strip and each slot again after every selection and stops with the selector.
void CharSelector::OnLateUpdate() {
  if (content == nullptr) return;
  const host::Scene::WalkScope walk(GetScene());
  const host::Ref<host::Component> self(this);
  // Slots added since the last frame start as outside, so one that already lies under the selector
  // counts as entering.
  inside.resize(slots.size(), false);
  // The sizes are read on each pass because a listener may change either list during the walk.
  for (size_t i = 0; self && i < slots.size() && i < inside.size(); ++i) {
    const host::RectTransform* strip = content.Get();
    if (strip == nullptr) return;
    host::RectTransform* slot = slots[i].Get();
    if (slot == nullptr) continue;
    // A selection happens on entry only. With a triggerHalfWidth of 50, distances of 60, 40 and 30
    // on three frames select the slot once, at 40; it must leave and return to be selected again.
    const bool now = StripGeometry::DistanceToSelector(*strip, *slot) <= triggerHalfWidth;
    const bool entered = now && !inside[i];
    // Stored before Select, whose listeners may destroy this selector and the list with it.
    inside[i] = now;
    if (entered) Select(*slot);
  }
}

void CharSelector::Select(host::RectTransform& slot) {
  auto* identifier = slot.Object().GetComponentInChildren<CharacterIdentifier>(false);
  // A slot without an identifier leaves the previous selection in force.
  if (identifier == nullptr) return;
  // Both members are updated before the signal, so listeners that read the selector see the new
  // character.
  currentSelectedChar = identifier->GetIDCharacter();
  charUIViewVurrentSelected = identifier->Object().GetComponent<CharUIView>();
  pgSIG::Char().CharSelected.Fire(currentSelectedChar);
}

// Reached through the signal that PlayButtonTapped fires, which spares the button a reference to
// the selector.
void CharSelector::PlayWithSelectedChar() { pgSIG::GP().ChangeCharSkin.Fire(currentSelectedChar); }

// ---- Exit and play ---------------------------------------------------------------------

void CharSelectionScreenEvents::OnCreate() {
  MonoStrange::OnCreate();
  CommonButtonView::BindTapped<&CharSelectionScreenEvents::ExitButtonTapped>(ExitButton, this, true);
  CommonButtonView::BindTapped<&CharSelectionScreenEvents::PlayButtonTapped>(SelectCharButton, this, true);
}

// Repeats the bindings of OnCreate with false to undo them, before the base class tears down.
void CharSelectionScreenEvents::OnDestroy() {
  CommonButtonView::BindTapped<&CharSelectionScreenEvents::ExitButtonTapped>(ExitButton, this, false);
  CommonButtonView::BindTapped<&CharSelectionScreenEvents::PlayButtonTapped>(SelectCharButton, this, false);
  MonoStrange::OnDestroy();
}

void CharSelectionScreenEvents::ExitButtonTapped() {
  ButtonTapLog::Log("CSelection:: Back");
  // HideMe_unit maps this mode to orderAnim1; the play button's mode leads to orderAnim2.
  Juliet::ShowUnit(IDUI::M::S1Home, Showpar(Animode::CharSel_AnimOutSup));
}

void CharSelectionScreenEvents::PlayButtonTapped() {
  ButtonTapLog::Log("CSelection:: Play with char");
  // Fired before the move to the home screen, so the skin change is requested before this screen
  // begins to leave.
  pgSIG::Char().PlayWithSelectedChar.Fire();
  Juliet::ShowUnit(IDUI::M::S1Home, Showpar(Animode::CharSel_AnimOutInf));
}

// ---- Button area -----------------------------------------------------------------------

void CharButtonsShowerView::OnCreate() {
  pgSIG::Char().CharSelected.AddListener<&CharButtonsShowerView::CharSelected>(this);
  // A purchase runs the same handler as a selection, so the area is worked out afresh from the new
  // ownership.
  pgSIG::Char().ChatBought.AddListener<&CharButtonsShowerView::CharSelected>(this);
}

void CharButtonsShowerView::OnDestroy() {
  pgSIG::Char().CharSelected.RemoveListener<&CharButtonsShowerView::CharSelected>(this);
  pgSIG::Char().ChatBought.RemoveListener<&CharButtonsShowerView::CharSelected>(this);
}

// Returns pointers to the handles rather than to the objects, so a walk can notice a group that
// was destroyed after it began.
std::array<const host::Ref<host::SceneObject>*, 6> CharButtonsShowerView::Groups() const {
  return {&charIsPlayableGO, &onlyByGachineGO, &onlyByFacebook, &onlyByTwitter, &onlyByQuestGO, &watchForMore};
}

// Switching a group may destroy another group, or this view, at once: each group is asked
// for through its handle when its turn comes, and the walk stops with the view.
bool CharButtonsShowerView::ShowOnly(const host::SceneObject* group) {
  const host::Scene::WalkScope walk(GetScene());
  const host::Ref<host::Component> self(this);
  for (const host::Ref<host::SceneObject>* each : Groups()) {
    if (!self) return false;
    host::SceneObject* live = each->Get();
    SetGroup(live, live == group);
  }
  return static_cast<bool>(self);
}

// The first active group in the order of Groups wins; null means that none is active.
const host::SceneObject* CharButtonsShowerView::ShownGroup() const {
  for (const host::Ref<host::SceneObject>* each : Groups()) {
    if (const host::SceneObject* live = each->Get(); live != nullptr && live->ActiveSelf()) return live;
  }
  return nullptr;
}

// Chooses one group from ownership first and, for a locked character, from the way it is unlocked.
// The share, watch and benefits units are entered or left along with it, so nothing from the
// previous selection lingers.
void CharButtonsShowerView::CharSelected(IDCharacter id) {
  charCurrentlySelected = id;
  const Unlockability unlockability = CharBij::GetCharUnlockability(id);
  if (UnlockCharsModel::me()->IsCharOpen(id)) {
    // A character that everyone owns from the start is not offered for sharing.
    if (unlockability != Unlockability::UnlockedByDefault) {
      Juliet::EnterIndieUnit(IDUI::Indies::ShareSelectedChar, Animode::OneFrame);
    } else {
      Juliet::ExitIndieUnit(IDUI::Indies::ShareSelectedChar);
    }
    if (!ShowOnly(charIsPlayableGO.Get())) return;
    Juliet::ExitIndieUnit(IDUI::Indies::WatchToKnow, Animode::OneFrame);
  } else {
    Juliet::ExitIndieUnit(IDUI::Indies::ShareSelectedChar);
    // Updated for locked characters only; after an open one is selected it still holds the earlier
    // value.
    charUnlockability = unlockability;
    bool watched = false;
    switch (unlockability) {
      case Unlockability::OnlyFacebook:
        if (!ShowOnly(onlyByFacebook.Get())) return;
        if (onlyFacebookButton != nullptr) onlyFacebookButton->SetCharToUnlock(id);
        Juliet::ExitIndieUnit(IDUI::Indies::WatchToKnow, Animode::OneFrame);
        break;
      case Unlockability::OnlyTwitter:
        if (!ShowOnly(onlyByTwitter.Get())) return;
        if (onlyTwitterButton != nullptr) onlyTwitterButton->SetCharToUnlock(id);
        Juliet::ExitIndieUnit(IDUI::Indies::WatchToKnow, Animode::OneFrame);
        break;
      case Unlockability::ByQuest:
        // The watch prompt needs this call to return true and leave watched false. If it returns
        // false, or watched comes back true, the quest button is shown instead.
        if (CharBij::GetCharInfoObj(id).IsMustWatchBeforeKnow_BeenSet(watched) && !watched) {
          if (!ShowOnly(watchForMore.Get())) return;
          // The unit must know the character before it is entered.
          Juliet::Warmup(IDUI::Indies::WatchToKnow, id);
          Juliet::EnterIndieUnit(IDUI::Indies::WatchToKnow, Animode::OneFrame);
        } else {
          if (!ShowOnly(onlyByQuestGO.Get())) return;
          if (lockedByQuestButton != nullptr) lockedByQuestButton->SetInfo(id);
          Juliet::ExitIndieUnit(IDUI::Indies::WatchToKnow, Animode::OneFrame);
        }
        break;
      // Catches each remaining kind, including a default character that happens to be locked, and
      // presents it as a gacha prize.
      default:
        if (!ShowOnly(onlyByGachineGO.Get())) return;
        Juliet::ExitIndieUnit(IDUI::Indies::WatchToKnow, Animode::OneFrame);
        break;
    }
  }
  // Open and locked characters both arrive here, since benefits can be looked at before a
  // character is owned.
  if (CharBij::HasInfo(id)) {
    if (showBenefitsCharButton != nullptr) showBenefitsCharButton->SetCharToShowBenefits(id);
    Juliet::EnterIndieUnit(IDUI::Indies::ShowBenefitsButton);
  } else {
    Juliet::ExitIndieUnit(IDUI::Indies::ShowBenefitsButton);
  }
}

// ---- Share and benefits buttons --------------------------------------------------------

void ShareSelectedCharButtonView::Show(const OnCompleted& onCompleted, Animode animode) {
  host::Transform* part = VisiblePart(*this);
  // In one-frame mode the button is simply there, with no pop, as when the selection moves from
  // one shareable character to the next.
  if (animode == Animode::OneFrame) {
    part->SetLocalScale(host::Vec3::One());
  } else {
    PopIn(*part);
  }
  if (myButton != nullptr) myButton->SetInteractable(true);
  onCompleted();
}

void ShareSelectedCharButtonView::Hide(const OnCompleted& onCompleted, Animode) {
  if (myButton != nullptr) myButton->SetInteractable(false);
  VisiblePart(*this)->SetLocalScale(host::Vec3::Zero());
  onCompleted();
}

void ShareSelectedCharButtonView::OnTap() {
  if (myButton != nullptr) myButton->SetInteractable(false);
  // The reply captures a copy of the handle instead of this view, so it can arrive after the view
  // is gone and merely finds the handle empty.
  host::Ref<host::UIButton> button = myButton;
  pgSIG::UI().ShareFromCharSelectionScreen.Fire([button] {
    if (button) button->SetInteractable(true);
  });
}

// The view registers itself with the navigator and must be forgotten on destruction, or the
// navigator would keep a dead unit.
void ShowBenefitsSelectedCharButtonView::OnCreate() { Juliet::PushUnit(*this); }
void ShowBenefitsSelectedCharButtonView::OnDestroy() { Juliet::ForgetUnit(*this); }

void ShowBenefitsSelectedCharButtonView::Show(const OnCompleted& onCompleted, Animode) {
  PopIn(*VisiblePart(*this));
  if (myButton != nullptr) myButton->SetInteractable(true);
  onCompleted();
}

void ShowBenefitsSelectedCharButtonView::Hide(const OnCompleted& onCompleted, Animode) {
  if (myButton != nullptr) myButton->SetInteractable(false);
  VisiblePart(*this)->SetLocalScale(host::Vec3::Zero());
  onCompleted();
}

void ShowBenefitsSelectedCharButtonView::OnTap() {
  // Warmup has to come first: BenefitsPopupUnit::Show displays nothing when it has not been given
  // a character.
  Juliet::Warmup(IDUI::Pop::Benefits, _charToShowBenefits);
  Juliet::AddUnit(IDUI::Pop::Benefits);
}

// ---- Locked gacha character ------------------------------------------------------------

void LockeCharSelectedButtonView::OnCreate() {
  // The resting colours are remembered here because OnPointerDown overwrites them and OnPointerUp
  // needs them back.
  if (SpriteUp != nullptr) spriteUpDefCol = SpriteUp->GetColor();
  if (SpriteDown != nullptr) spriteDownDefCol = SpriteDown->GetColor();
}

void LockeCharSelectedButtonView::OnPointerDown(const host::PointerEvent&) {
  ButtonTapLog::Log("CSelection:: Char locked (only gachine)");
  if (SpriteUp != nullptr) SpriteUp->SetColor(spriteUpColorPressed);
  if (SpriteDown != nullptr) SpriteDown->SetColor(spriteDownColorPressed);
  const host::Vec3 left{-xOffSet, yPos, 0};
  const host::Vec3 right{xOffSet, yPos, 0};
  const host::Vec3 rest{0, yPos, 0};
  Sounder::Fx().Play(IDSounds::UISounds::CHAR_LOCKED_SELECTED);
  host::TweenService& tweens = host::TweenService::Current();
  host::Transform& transform = Object().GetTransform();
  host::Sequence sequence = tweens.CreateSequence();
  // Five moves of SingleShakeDur each, played one after another. With an xOffSet of 10, x goes to
  // -10, 10, -10, 10 and ends at 0, while y is yPos throughout, so yPos must match the resting
  // height in the layout.
  for (const host::Vec3& to : {left, right, left, right, rest}) {
    sequence.Append(tweens.LocalMove(transform, to, SingleShakeDur));
  }
  shake = sequence;
}

void LockeCharSelectedButtonView::OnPointerUp(const host::PointerEvent&) {
  if (SpriteUp != nullptr) SpriteUp->SetColor(spriteUpDefCol);
  if (SpriteDown != nullptr) SpriteDown->SetColor(spriteDownDefCol);
}

// ---- Texts and sounds ------------------------------------------------------------------

void SelectedCharTextView::OnCreate() {
  pgSIG::Char().CharSelected.AddListener<&SelectedCharTextView::SetSelectedCharText>(this);
  host::Localization::Shared().LanguageChanged().Add(host::Delegate<void()>::Bind<&SelectedCharTextView::OnLanguageChanged>(this));
  // Gives the text a name to show before the first selection arrives.
  SetSelectedCharText(IDCharacter::Default);
}

void SelectedCharTextView::OnDestroy() {
  pgSIG::Char().CharSelected.RemoveListener<&SelectedCharTextView::SetSelectedCharText>(this);
  host::Localization::Shared().LanguageChanged().Remove(
      host::Delegate<void()>::Bind<&SelectedCharTextView::OnLanguageChanged>(this));
}

void SelectedCharTextView::SetSelectedCharText(IDCharacter selectedChar) {
  // Remembered even when there is no text component, so that a language change can write the same
  // character's name again.
  shown = selectedChar;
  if (auto* text = GetComponent<host::UIText>()) text->SetText(CharBij::GetCharGPName(selectedChar));
}

void SelectedCharTextView::OnLanguageChanged() { SetSelectedCharText(shown); }

void SelectedCharSoundManager::OnCreate() {
  pgSIG::Char().CharSelected.AddListener<&SelectedCharSoundManager::OnCharSelected>(this);
}

void SelectedCharSoundManager::OnDestroy() {
  pgSIG::Char().CharSelected.RemoveListener<&SelectedCharSoundManager::OnCharSelected>(this);
}

// The first event can be swallowed, and repeats of the same character are silent. With
// ignoreFirstSelection set, the events A, A, B give one sound, at B.
void SelectedCharSoundManager::OnCharSelected(IDCharacter id) {
  if (ignoreFirstSelection) {
    ignoreFirstSelection = false;
  } else if (id != lastCharSelected) {
    Sounder::Fx().Play(IDSounds::UISounds::CHAR_SELECTED);
  }
  // Recorded for the swallowed event too, or a repeat of that character would sound.
  lastCharSelected = id;
}

void CharCountTextView::OnCreate() {
  pgSIG::Char().NewCharOpened.AddListener<&CharCountTextView::UpdateCharCount>(this);
  // Both signals lead to a recount, and CharSelScreenUnit::Show asks for one as well, so the
  // number is fresh whenever the screen opens.
  pgSIG::Char().UpdateLockedCharsInSelectionScreen.AddListener<&CharCountTextView::UpdateCharCount>(this);
}

void CharCountTextView::OnDestroy() {
  pgSIG::Char().NewCharOpened.RemoveListener<&CharCountTextView::UpdateCharCount>(this);
  pgSIG::Char().UpdateLockedCharsInSelectionScreen.RemoveListener<&CharCountTextView::UpdateCharCount>(this);
}

void CharCountTextView::UpdateCharCount() {
  auto* text = GetComponent<host::UIText>();
  if (text == nullptr) return;
  // One character is left out of both numbers: 13 open with a CharsCardinality of 101 reads
  // "12/100".
  text->SetText(std::to_string(UnlockCharsModel::me()->OpenCharsNumber() - 1) + "/" +
                std::to_string(CharBij::CharsCardinality - 1));
}

void TapButtonSoundChar::Play() { Sounder::Fx().Play(IDSounds::UISounds::BUTTON_TAP); }
