/*
 * Runs two popups about a character: one celebrates a win, the other lists what a character
 * brings. Both take their character through Warmup before Show; the benefits popup refuses to show
 * without it, and its Hide clears the mark again. Show and Hide report their end through the
 * callback they are given, on which the navigator waits. Because tweens, delayed calls and signal
 * replies can outlive a popup, the callbacks that come back later check that it is still alive or
 * are tied to it as owner.
 */
#include "characters/popups/char_popups.h"

#include <memory>

#include "characters/catalogue/char_bij.h"
#include "characters/catalogue/quest_texts.h"
#include "characters/schedule/delayed_calls.h"
#include "characters/selection/char_ui_view.h"
#include "core/keeper/keeper.h"
#include "foundation/scene/behaviours.h"
#include "registry/pg_sig.h"
#include "foundation/sound/id_sounds.h"
#include "foundation/sound/sound_managers.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "host/render/particle_system.h"
#include "host/render/sorting_layers.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "navigation/juliet.h"
#include "navigation/units/popup_director.h"

namespace {

using Morvane::Library::SoundSystem::Sounder;

host::TweenService& Tweens() { return host::TweenService::Current(); }

}  // namespace

// ---- Unlock popup ----------------------------------------------------------------------

namespace {

// The whole goal, a secret one too: the character is won.
std::string WonQuestDescription(IDCharacter wonChar) {
  const int32_t quest = CharBij::GetQuestIdByCharId(wonChar);
  // A negative id means that no quest rewards this character, so the description stays empty.
  if (quest < 0) return {};
  IQuestDescriptions* quests = Morvane::Library::Keeper::Keeper::Get<IQuestDescriptions>();
  return quests != nullptr ? quests->GetQuestDescription(quest, /*forceShowIfSecret=*/true) : std::string();
}

}  // namespace

void UnlockCharPopup::Warmup(IDCharacter wonChar) {
  _wonChar = wonChar;
  SetNewChar(wonChar);
}

// Replaces the picture under the placeholder and refreshes both texts. Each widget is optional, so
// a layout without one still gets the rest.
void UnlockCharPopup::SetNewChar(IDCharacter wonChar) {
  if (UnlockedCharPH != nullptr) {
    // The endless breathing tween drives the old view's transform, so it has to stop before that
    // view is destroyed.
    _charRespiroTweener.Kill();
    // Counting down keeps each index valid whether a destroyed child leaves the list at once or
    // later.
    for (size_t i = UnlockedCharPH->Object().ChildCount(); i > 0; --i) GetScene().Destroy(UnlockedCharPH->Object().Child(i - 1));
    CharUIView& view = CharUIFactory::Instantiate(GetScene(), wonChar, UnlockedCharPH->Object());
    view.Object().GetTransform().SetLocalScale(host::Vec3::One());
    if (auto* rect = view.Object().GetComponent<host::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    view.ChangeSortingLayers(host::SortingLayers::kAbovePopup);
    _charUIView = &view;
    // The view starts at scale 1, so with the default values it shrinks to 0.92 in 0.8 seconds and
    // grows back in another 0.8, over and over until the tween is killed.
    _charRespiroTweener = Tweens()
                              .Scale(view.Object().GetTransform(), breathTarget, breathTime)
                              .SetEase(host::Ease::InSine)
                              .SetLoops(-1, host::LoopType::Yoyo);
  }
  if (charText != nullptr) charText->SetText(CharBij::GetCharGPName(wonChar));
  if (questDescriptionText != nullptr) questDescriptionText->SetText(WonQuestDescription(wonChar));
}

void UnlockCharPopup::Show(const OnCompleted& onCompleted, Animode animode) {
  CommonPopup::Show(onCompleted, animode);
  if (coriandoli) coriandoli->Play();
  Sounder::Fx().Play(IDSounds::GachaSounds::Bought_CHAR);
  // The check mark appears after a delay, on top of the popup's own entrance. Passing this as
  // owner drops the call if the popup dies first, and questCheck is tested inside because it may
  // go away during the wait.
  DelayedCalls::After(waitForSpuntaEnter, [this] {
    if (questCheck == nullptr) return;
    questCheck->SetLocalScale(host::Vec3::One());
    const PopupDirector* settings = PopupDirector::me();
    // Without a PopupDirector the punch still plays, with vibrato and elasticity of 1 and the
    // default ease.
    host::Tween punch = Tweens().PunchScale(*questCheck, {spuantaPunchScaleVect.x, spuantaPunchScaleVect.y, 0},
                                            questSpuntaAnimDur, settings != nullptr ? settings->punchVibrato : 1,
                                            settings != nullptr ? settings->punchElast : 1);
    if (settings != nullptr) punch.SetEase(settings->punchEase);
  }, this);
}

void UnlockCharPopup::Hide(const OnCompleted& onCompleted, Animode animode) {
  CommonPopup::Hide(onCompleted, animode);
  _charRespiroTweener.Kill();
  if (UnlockedCharPH != nullptr) {
    for (size_t i = UnlockedCharPH->Object().ChildCount(); i > 0; --i) GetScene().Destroy(UnlockedCharPH->Object().Child(i - 1));
  }
  _charUIView = nullptr;
  // Tweens on the check mark are killed before it is scaled to zero, as a running punch would
  // write its own scale over it. From zero, the next Show can reveal it again.
  if (questCheck != nullptr) {
    Tweens().KillAll(*questCheck);
    questCheck->SetLocalScale(host::Vec3::Zero());
  }
}

// Both signals go out before GoBack, so the skin change is requested before the popup starts to
// leave.
void UnlockCharPopup::OnOkTapped() {
  pgSIG::GP().ChangeCharSkin.Fire(_wonChar);
  pgSIG::UI().Effect3dUnpdated.Fire();
  Juliet::GoBack();
}

void UnlockCharPopup::OnShareTapped() {
  // The bridges stay disabled until the share flow calls back. That may happen after the popup is
  // destroyed, so the life handle is tested before this is touched.
  DisableBridges();
  const host::LifeHandle life = Life();
  pgSIG::UI().ShareUnlockedChar.Fire(_charUIView.Get(), [this, life] {
    if (life.Alive()) EnableBridges();
  });
}

// ---- Benefits popup --------------------------------------------------------------------

void BenefitsPopupUnit::Warmup(IDCharacter character) {
  if (charName != nullptr) charName->SetText(CharBij::GetCharGPName(character));
  // A sprite id of 0 means the character has no info picture, and the image object is switched
  // off.
  if (charSprite != nullptr) charSprite->Object().SetActive(CharBij::getInfoSprite(character) != 0);
  if (infoText != nullptr) infoText->SetText(host::Localization::Shared().Translate("Characters/TheMoneyInfo"));
  warmuped = true;
}

void BenefitsPopupUnit::Show(const OnCompleted& onCompleted, Animode) {
  if (!warmuped) {
    host::Log::Warning("Popup Benefits must be warmed-up before showing it.");
    // The navigator waits for every show to end; one that shows nothing ends at once.
    onCompleted();
    return;
  }
  onShowCompleted = onCompleted;
  Sounder::Fx().Play(IDSounds::UISounds::OpenQuorrinBenefitsPanel);
  Juliet::EnterIndieUnit(IDUI::Indies::Blackground);
  if (hideWithInvisibleExitButton) Juliet::EnterIndieUnit(IDUI::Indies::InvisiblePopupExit);
  if (showHideMode == ShowHideMode::Scale01) {
    VisuLocalScale1();
  } else {
    VisuOn();
  }
  // A particle switched on may destroy the popup; its show then ends there.
  if (!SetEachActive(*this, charParticles, true)) return;
  const PopupDirector* settings = PopupDirector::me();
  const host::LifeHandle life = Life();
  auto done = [this, life] {
    if (!life.Alive()) return;
    EnableBridges();
    // The callback is moved out of the member before it runs, so a second finish finds nothing to
    // call and a show started from inside it is not overwritten.
    if (OnCompleted show = std::exchange(onShowCompleted, nullptr)) show();
  };
  // With nothing to punch or no settings for it, the show ends right away instead of leaving the
  // navigator waiting.
  if (container == nullptr || settings == nullptr) return done();
  // The finish hangs on the tween's kill, so a punch that is cut short still ends the show.
  Tweens()
      .PunchScale(container->GetTransform(), {settings->PunchScaleVect.x, settings->PunchScaleVect.y, 0},
                  settings->punchDur, settings->punchVibrato, settings->punchElast)
      .SetEase(settings->punchEase)
      .OnKill(done);
}

void BenefitsPopupUnit::Hide(const OnCompleted& onCompleted, Animode) {
  DisableBridges();
  // Copied first, because the member cannot be read any more if switching the particles destroys
  // the popup.
  const bool invisibleExit = hideWithInvisibleExitButton;
  // A particle switched off may destroy the popup; the navigator's part of the hide goes on.
  if (SetEachActive(*this, charParticles, false)) {
    if (showHideMode == ShowHideMode::Scale01) {
      VisuLocalScale0();
    } else {
      VisuOff();
    }
    warmuped = false;
  }
  Juliet::ExitIndieUnit(IDUI::Indies::Blackground);
  if (invisibleExit) Juliet::ExitIndieUnit(IDUI::Indies::InvisiblePopupExit);
  onCompleted();
}

void HideBenefitsButtonView::OnTap() { Juliet::GoBack(); }
