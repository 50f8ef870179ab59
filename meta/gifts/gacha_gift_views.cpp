/*
 * Runs the visible parts of opening a gift: the box's clips, its picture and the band with the
 * earned coins. Each view listens to its own UI signals from creation to destruction. The box
 * raises a wall when a clip starts and drops it when the clip reports its end, which is what
 * waiting code depends on. The coins band is driven by enabling and disabling its object, while
 * signals supply its text.
 */
#include "meta/gifts/gacha_gift_views.h"

#include <algorithm>
#include <string>

#include "characters/schedule/delayed_calls.h"
#include "registry/pg_sig.h"
#include "foundation/random/random_util.h"
#include "foundation/sound/sound_managers.h"
#include "foundation/waller/waller.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"
#include "navigation/juliet.h"

using Morvane::Library::Waller;
using Morvane::Library::SoundSystem::Sounder;

void GachaGiftView::OnCreate() {
  if (myAnimator == nullptr) myAnimator = GetComponent<host::ClipAnimator>();
  pgSIG::UI().GachaGiftPlayAnim.AddListener<&GachaGiftView::playAnim>(this);
  Juliet::TransitionEvent().Add(Juliet::TransitionHandler::Bind<&GachaGiftView::OnTransition>(this));
}

void GachaGiftView::OnDestroy() {
  pgSIG::UI().GachaGiftPlayAnim.RemoveListener<&GachaGiftView::playAnim>(this);
  Juliet::TransitionEvent().Remove(Juliet::TransitionHandler::Bind<&GachaGiftView::OnTransition>(this));
}

void GachaGiftView::playAnim(GachaGiftTriggeredAnims anim) {
  switch (anim) {
    case GachaGiftTriggeredAnims::ENTER:
      // The wall goes up before the trigger, so an end event cannot arrive ahead of its start.
      Waller::AnimationStarted(EnterWall);
      if (myAnimator != nullptr) myAnimator->SetTrigger(ANIM_ENTER_TRIG);
      break;
    case GachaGiftTriggeredAnims::OPEN:
      Waller::AnimationStarted(OpenWall);
      Sounder::Fx().Play(OpenSound);
      if (myAnimator != nullptr) myAnimator->SetTrigger(ANIM_OPEN_TRIG);
      // The opening sound is cut after 1.5 seconds by default, whatever the clip's length.
      DelayedCalls::After(del4StopTamburi, [] { Sounder::Fx().Stop(OpenSound); }, this);
      break;
    default:
      host::Log::Warning("Attention: anim sent does not exist, anim = " + std::to_string(static_cast<int32_t>(anim)));
      // Leaves before the fallback below, which would otherwise end OpenWall for an animation that
      // never started it.
      return;
  }
  // Without its clips the box would hold the flow for ever.
  if (myAnimator == nullptr) anim == GachaGiftTriggeredAnims::ENTER ? AnimEnterEndsNow() : AnimOpenEndsNow();
}

void GachaGiftView::AnimEnterEndsNow() { Waller::AnimationEnded(EnterWall); }
void GachaGiftView::AnimOpenEndsNow() { Waller::AnimationEnded(OpenWall); }

// The names must match the events stored in the clips exactly; an unknown name is ignored and its
// wall stays up.
void GachaGiftView::OnAnimationEvent(std::string_view operation) {
  if (operation == "AnimEnterEndsNow") {
    AnimEnterEndsNow();
  } else if (operation == "AnimOpenEndsNow") {
    AnimOpenEndsNow();
  }
}

// Rewinds the box as the gift screen starts to hide, ready for the next visit's entering clip.
void GachaGiftView::OnTransition(Transit transit) {
  if (transit.state == Transit::State::S1_CurrentWillBeHided && transit.current == IDUI::M::S8Gift &&
      myAnimator != nullptr) {
    myAnimator->SetTrigger(BACK_TO_INITIAL);
  }
}

void GachaGiftRandomImgChooserView::OnCreate() {
  if (myTk2dSprite == nullptr) myTk2dSprite = GetComponentInChildren<host::UIImage>(true);
  allgifts = {AtlasCodeImg2, AtlasCodeImg3, AtlasCodeImg4, AtlasCodeImg5};
  // Counts as already shown, so the very first choice is never this picture.
  lastImgChosen = AtlasCodeImg2;
  pgSIG::UI().ChooseRndImg4Gift.AddListener<&GachaGiftRandomImgChooserView::ChooseRandomImg>(this);
}

void GachaGiftRandomImgChooserView::OnDestroy() {
  pgSIG::UI().ChooseRndImg4Gift.RemoveListener<&GachaGiftRandomImgChooserView::ChooseRandomImg>(this);
}

void GachaGiftRandomImgChooserView::ChooseRandomImg() {
  // The last picture is taken out for the draw and put back afterwards. With 50 last, the choice
  // is among 54, 51 and 52; if 51 comes up, the list becomes 54, 51, 52, 50 and 51 sits out the
  // next draw.
  std::erase(allgifts, lastImgChosen);
  chosenImage = Morvane::Library::Random::RandomUtil::Choose(allgifts);
  allgifts.push_back(lastImgChosen);
  lastImgChosen = chosenImage;
  ShowPicture();
}

void GachaGiftRandomImgChooserView::ShowPicture() {
  if (myTk2dSprite == nullptr) return;
  for (const auto& [id, color] : pictures) {
    if (id == chosenImage) myTk2dSprite->SetColor(color);
  }
}

void EarnedCoinsFromGiftView::OnCreate() {
  host::SceneObject& self = Object();
  if (self.ChildCount() > 0) fasciaFixo = self.Child(0).GetComponent<host::RectTransform>();
  // The full height has to be read before Close sets it to zero, since OnEnable grows the band
  // back to this value.
  if (fasciaFixo != nullptr) fasciaDefHieght = fasciaFixo->SizeDelta().y;
  if (self.ChildCount() > 1) textFixo = &self.Child(1).GetTransform();
  Close();
  pgSIG::UI().UpdateTextEarnedCoins.AddListener<&EarnedCoinsFromGiftView::UpdateTextFromSignal>(this);
  pgSIG::UI().UpdateTextEarnedCoinsWithAnimation.AddListener<&EarnedCoinsFromGiftView::UpdateTextWithAnim>(this);
}

void EarnedCoinsFromGiftView::OnDestroy() {
  pgSIG::UI().UpdateTextEarnedCoins.RemoveListener<&EarnedCoinsFromGiftView::UpdateTextFromSignal>(this);
  pgSIG::UI().UpdateTextEarnedCoinsWithAnimation.RemoveListener<&EarnedCoinsFromGiftView::UpdateTextWithAnim>(this);
}

void EarnedCoinsFromGiftView::Close() {
  // Both tweens stop first, or they would go on writing height and scale after the reset.
  band.Kill();
  punch.Kill();
  if (fasciaFixo != nullptr) fasciaFixo->SetHeight(0.0f);
  if (textFixo != nullptr) textFixo->SetLocalScale(host::Vec3::Zero());
}

void EarnedCoinsFromGiftView::OnEnable() {
  // The first enabling only sets the flag and leaves the band closed, as OnCreate left it.
  if (!FirstEnableSkipped) {
    FirstEnableSkipped = true;
    return;
  }
  band.Kill();
  band = host::TweenService::Current().Value(
      0.0f, fasciaDefHieght, BigFasciaNumbCoinsAnimInDur,
      [this](float height) {
        if (fasciaFixo != nullptr) fasciaFixo->SetHeight(height);
      },
      this);
  // By default the band is fully open at 0.2 seconds, the text appears at 0.25 and the sound
  // follows at 0.3.
  DelayedCalls::After(del4ShowingText, [this] {
    if (textFixo == nullptr) return;
    textFixo->SetLocalScale(host::Vec3::One());
    punch.Kill(true);
    punch = host::TweenService::Current().PunchScale(*textFixo, {TextEnterVector.x, TextEnterVector.y, 0},
                                                     TextEnterDur, TextEnterVibratio, TextEnterElast);
    DelayedCalls::After(del4EarnedCoinsSound, [] { Sounder::Fx().Play(EarnedSound); }, this);
  }, this);
}

void EarnedCoinsFromGiftView::OnDisable() { Close(); }

// The signal carries coins for several rows; only the free gift's own amount is written here, at
// once and without counting.
void EarnedCoinsFromGiftView::UpdateTextFromSignal(int32_t coins, IdRILS row) {
  if (row == IdRILS::B1_1_GET_FREE_GIFT) SetText(coins);
}

// Counts from start to end for the double-coins row alone, so other rows' animations leave this
// text unchanged.
void EarnedCoinsFromGiftView::UpdateTextWithAnim(IdRILS row, int32_t start, int32_t end) {
  if (row == IdRILS::O9_WATCH_TOGET_DOUBLE_MONEY) UpdateTextWithAnimation(start, end);
}
