/*
 * Lays out, slides and updates the contents lying over an offer row's band. The common view moves
 * the whole block and passes InitMe, ShowMe, HideMe and the attention call on to the component on
 * its first child, and the managers pass them to buttons, texts and other parts. Sizes follow the
 * canvas width and timings come from the shared tuning. InitMe has to precede ShowMe and HideMe,
 * since it sets the hidden position both use. Coin and timer texts refresh through events, whose
 * handlers are removed on destruction.
 */
#include "meta/rils/views/rils_contents.h"

#include "characters/coins/coins_views.h"
#include "characters/schedule/delayed_calls.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "foundation/constants/game_constants.h"
#include "foundation/sound/id_sounds.h"
#include "foundation/sound/sound_managers.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "host/math/scalar.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_text.h"
#include "meta/rils/rils_graphic_manager_view.h"
#include "meta/rils/views/rils_row_views.h"
#include "meta/timers/timer_text_updater_view.h"

using Morvane::Library::Keeper::Keeper;

namespace {

template <class T>
T* FirstChildPart(const host::SceneObject& object) {
  // Looks at the first child only; an object with no children gives null.
  return object.ChildCount() > 0 ? object.Child(0).GetComponent<T>() : nullptr;
}

void SetLocalX(host::Transform& transform, float x) {
  const host::Vec3 position = transform.LocalPosition();
  transform.SetLocalPosition({x, position.y, 0});
}

}  // namespace

// The leading :: reaches the free function above; without it the name would find this one-argument
// member.
void RilsUIOverFasciaCommonView::SetLocalX(float x) { ::SetLocalX(GetTransform(), x); }

void RilsUIOverFasciaCommonView::InitMe() {
  if (firstChildOverFasciaManager == nullptr) {
    firstChildOverFasciaManager = FirstChildPart<IRilsUIOverFasciaComponent>(Object());
  }
  // One full canvas width to the left of the shown position: on a canvas 1000 wide the block waits
  // at -1000 and slides to 0.
  myXPosWhenHided = -RilsCanvasWidth();
  if (firstChildOverFasciaManager != nullptr) firstChildOverFasciaManager->InitMe();
}

void RilsUIOverFasciaCommonView::ShowMe() {
  const RILSGraphicManagerView& tuning = RILSGraphicManagerView::InForce();
  // An earlier slide is stopped before the position is reset, or it would go on moving the block
  // against the new one.
  slide.Kill();
  SetLocalX(myXPosWhenHided);
  slide = host::TweenService::Current().LocalMoveAxis(GetTransform(), host::Axis::X, 0.0f,
                                                      tuning.uiOverFasciaAnimInDur);
  // Showing twice in a row must leave one pending attention call, not two.
  DelayedCalls::Cancel(attention);
  // With the default tuning this is 0.15 + 0.13 = 0.28 after the start, so the grab comes once the
  // slide has had time to finish.
  attention = DelayedCalls::After(tuning.uiOverFasciaAnimInDur + tuning.delayForAttentionGrabbing,
                                  [this] { GrabPAttention(); }, this);
  if (firstChildOverFasciaManager != nullptr) firstChildOverFasciaManager->ShowMe();
}

void RilsUIOverFasciaCommonView::GrabPAttention() {
  if (firstChildOverFasciaManager != nullptr) firstChildOverFasciaManager->GrabPAttention();
}

void RilsUIOverFasciaCommonView::HideMe() {
  // A slide still running would carry the hidden contents back into view, and a hidden row
  // neither punches nor sounds.
  slide.Kill();
  DelayedCalls::Cancel(attention);
  SetLocalX(myXPosWhenHided);
  if (firstChildOverFasciaManager != nullptr) firstChildOverFasciaManager->HideMe();
}

void WatchToGetMoneyUIOverFasciaView::OnCreate() {
  // Paired with the removal in OnDestroy; the signal must not keep a listener whose view is gone.
  pgSIG::UI().UpdateTextEarnedCoins.AddListener<&WatchToGetMoneyUIOverFasciaView::OnCoinsEarned>(this);
}

void WatchToGetMoneyUIOverFasciaView::OnDestroy() {
  pgSIG::UI().UpdateTextEarnedCoins.RemoveListener<&WatchToGetMoneyUIOverFasciaView::OnCoinsEarned>(this);
}

void WatchToGetMoneyUIOverFasciaView::InitMe() {
  RilsUIOverFasciaCommonView::InitMe();
  if (Fascia1 == nullptr) Fascia1 = GetComponentInChildren<RilsUIOverFascia1ManagerView>(true);
  if (Fascia2 == nullptr) Fascia2 = GetComponentInChildren<RilsUIOverFascia2ManagerView>(true);
  if (textUpdaterCoinsEarned == nullptr) textUpdaterCoinsEarned = GetComponentInChildren<EarnedCoinsTextUpdater>(true);
  // The base passes InitMe to the first child's component only, so the second fascia gets its own
  // call here.
  if (Fascia2 != nullptr) Fascia2->InitMe();
}

void WatchToGetMoneyUIOverFasciaView::HideMe() {
  RilsUIOverFasciaCommonView::HideMe();
  // Returns to the offer fascia, so the next showing does not open with the old earned amount.
  ShowFascia(false);
}

// Activates one fascia and deactivates the other: the second after a payment, the first otherwise.
void WatchToGetMoneyUIOverFasciaView::ShowFascia(bool earned) {
  if (Fascia1 != nullptr) Fascia1->Object().SetActive(!earned);
  if (Fascia2 != nullptr) Fascia2->Object().SetActive(earned);
}

void WatchToGetMoneyUIOverFasciaView::OnCoinsEarned(int32_t coins, IdRILS row) {
  // Only this row's own payment: the lose screen's video row and the gift's double-coins
  // row each show what they earned.
  if (myHead == nullptr) myHead = GetComponentInParent<RILSCommonView>();
  // Without a head the row cannot be told, so the payment is ignored.
  if (myHead == nullptr || row != myHead->getIdRils()) return;
  // The amount is written before the fascia that displays it is switched on.
  if (textUpdaterCoinsEarned != nullptr) textUpdaterCoinsEarned->UpdateText(coins);
  ShowFascia(true);
}

void RilsUIOverFascia1ButtonView::InitMe() {
  if (myHead == nullptr) {
    myHead = GetComponentInParent<RILSCommonView>();
    // A row missing from the table is handled as OUTSIDER, which also selects the medium pitch
    // later.
    if (myHead != nullptr) rilsRow = RilsBij::getYCategory(myHead->getIdRils()).value_or(RilsYCategory::OUTSIDER);
  }
  // Places the button against the right edge, measured from the canvas centre. For example, a
  // canvas of 1000, a button of 200 and an offset of 20 give 500 - 100 - 20 = 380.
  dynamicButtonPos = RilsCanvasWidth() * 0.5f - GameConstants::UIConst::RILS_BUTTONS_WIDTH * 0.5f - OffSetRightPix;
  const host::Vec3 position = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({dynamicButtonPos, position.y, 0});
  if (rgmv == nullptr) {
    // The manager may arrive later than this call; until then rgmv stays null and GrabPAttention
    // uses InForce.
    Keeper::GetAsync<RILSGraphicManagerView>([this](RILSGraphicManagerView* manager) { rgmv = manager; }, Life());
  }
}

void RilsUIOverFascia1ButtonView::GrabPAttention() {
  using Sounds = IDSounds::UISounds;
  switch (rilsRow) {
    case RilsYCategory::UP: idButtonGrabAttentionSound = Sounds::RILS_GRAB_ATTTENTION_LOW_PITCH; break;
    case RilsYCategory::CENTER:
    case RilsYCategory::OUTSIDER: idButtonGrabAttentionSound = Sounds::RILS_GRAB_ATTTENTION_MEDIUM_PITCH; break;
    case RilsYCategory::BOTTOM: idButtonGrabAttentionSound = Sounds::RILS_GRAB_ATTTENTION_HIGH_PITCH; break;
    // The sound id keeps its previous value in this case.
    default: host::Log::Warning("No such y category: " + RilsEnumText(rilsRow)); break;
  }
  const RILSGraphicManagerView& tuning = rgmv != nullptr ? *rgmv : RILSGraphicManagerView::InForce();
  // A local copy, so the delayed call plays the sound chosen now even if the member changes
  // meanwhile.
  const int32_t sound = idButtonGrabAttentionSound;
  DelayedCalls::After(tuning.delay4NewGrabattSound,
                      [sound] { Morvane::Library::SoundSystem::Sounder::Fx().Play(sound); }, this);
  // A punch still running is completed first, so the new one starts from the rest scale.
  punch.Kill(true);
  // The same strength goes to x and y, so the button keeps its proportions.
  const float strength = tuning.maxScaleWhenAttGrab;
  punch = host::TweenService::Current()
              .PunchScale(GetTransform(), {strength, strength, 0}, tuning.attGrabAnimInDur,
                          tuning.attGrabAnimInVibratio, tuning.attGrabAnimInElasticity)
              .SetEase(tuning.attGrabAnimInEase);
}

float RilsUIOverFasciaTextBaseView::XScale() const {
  const float scale = GetTransform().LocalScale().x;
  // The widths are divided by this value, so a zero scale is replaced by 1.
  return scale != 0.0f ? scale : 1.0f;
}

void RilsUIOverFasciaTextBaseView::InitMe() {
  textFieldHeight = GameConstants::UIConst::RILS_FASCIA_TEXT_HEIGHT;
  if (auto* rect = GetComponent<host::RectTransform>()) rect->SetHeight(textFieldHeight);
  // The order matters: the width is needed before it can be applied, and the first fascia's
  // position is worked out from the unscaled width.
  CalculateTextWidth();
  SetTextWidth();
  CalculateTextPos();
  SetTextPos();
}

void RilsUIOverFasciaTextBaseView::CalculateTextWidth() {
  textWidthNotScaled = RilsCanvasWidth() - 2.0f * textFieldOffSett;
  // Dividing by the scale cancels it on screen. A canvas of 1000 with offsets of 20 leaves 960; at
  // scale 0.5 the rect is set to 1920 and still covers 960.
  texFieldWidth = textWidthNotScaled / XScale();
}

void RilsUIOverFasciaTextBaseView::SetTextWidth() {
  if (auto* rect = GetComponent<host::RectTransform>()) rect->SetWidth(texFieldWidth);
}

void RilsUIOverFasciaTextBaseView::SetTextPos() { SetLocalX(GetTransform(), textFieldXPos); }

void RilsUIOverFascia1TextView::CalculateTextWidth() {
  // The button's share is taken off as well: 1000 - 220 - 40 = 740 when the button and its right
  // offset occupy 220.
  textWidthNotScaled = RilsCanvasWidth() - _buttonOccupiedSpace - 2.0f * textFieldOffSett;
  texFieldWidth = textWidthNotScaled / XScale();
}

void RilsUIOverFascia1TextView::CalculateTextPos() {
  // Gives the centre of the text, starting from the left edge. With the same numbers it is 20 -
  // 500 + 370 = -110, so the text runs from -480 to 260 and ends 20 short of a 200-wide button
  // centred at 380.
  textFieldXPos = textFieldOffSett - RilsCanvasWidth() / 2.0f + textWidthNotScaled / 2.0f;
}

void RilsUIOverFascia1ManagerView::InitMe() {
  if (rilsButtonView == nullptr) rilsButtonView = GetComponentInChildren<RilsUIOverFascia1ButtonView>(true);
  if (rilsTextView == nullptr) rilsTextView = GetComponentInChildren<RilsUIOverFascia1TextView>(true);
  if (rilsButtonView != nullptr) rilsButtonView->InitMe();
  if (rilsTextView != nullptr) {
    const float buttonSpace = rilsButtonView != nullptr ? rilsButtonView->OffSetRightPix : 0.0f;
    // Must be set before the text's InitMe, which subtracts it from the width. A missing button
    // view still reserves the button's width, only without the offset.
    rilsTextView->_buttonOccupiedSpace = buttonSpace + GameConstants::UIConst::RILS_BUTTONS_WIDTH;
    rilsTextView->InitMe();
  }
}

void RilsUIOverFascia1ManagerView::ShowMe() {
  // The layout is worked out again at each showing, so it follows the current canvas width. The
  // space reserved for the button stays as InitMe set it.
  if (rilsButtonView != nullptr) rilsButtonView->InitMe();
  if (rilsTextView != nullptr) rilsTextView->InitMe();
}

void RilsUIOverFascia1ManagerView::GrabPAttention() {
  if (rilsButtonView != nullptr) rilsButtonView->GrabPAttention();
}

void RilsUIOverFascia2ManagerView::InitMe() {
  // The parts are gathered once, so repeated InitMe calls do not list them twice, and children
  // added later are not picked up.
  if (!listInited) {
    myChildrenRilsComp.reserve(ChildrenCapacity);
    for (size_t i = 0; i < Object().ChildCount(); ++i) {
      for (IRilsComponent* part : Object().Child(i).GetComponents<IRilsComponent>()) {
        // Each part is stored in two forms: the component tells whether it still exists, the
        // interface takes the call.
        myChildrenRilsComp.push_back({dynamic_cast<host::Component*>(part), part});
      }
    }
    listInited = true;
  }
  ForEachPart(&IRilsComponent::InitMe);
}

void RilsUIOverFascia2ManagerView::ShowMe() { ForEachPart(&IRilsComponent::ShowMe); }

void RilsUIOverFascia2ManagerView::HideMe() { ForEachPart(&IRilsComponent::HideMe); }

void RilsUIOverFascia2ManagerView::ForEachPart(void (IRilsComponent::*call)()) {
  // A part's call may destroy this view, so the handle is taken beforehand and tested before the
  // members are touched again.
  const host::LifeHandle self = Life();
  for (size_t i = 0; i < myChildrenRilsComp.size(); ++i) {
    // Copied out of the list, so the entry in use survives a change to the list during the call.
    const Part part = myChildrenRilsComp[i];
    if (part.component) (part.part->*call)();
    if (!self.Alive()) return;
  }
}

void CoinsToGoUIOverFasciaTextView::InitMe() {
  if (myTextField == nullptr) myTextField = GetComponent<host::UIText>();
  // Computed from the balance at this moment; InitMe has to run again to pick up a later change.
  UpdateText();
}

void CoinsToGoUIOverFasciaTextView::UpdateText() {
  // A fraction of a coin missing shows as 0 to go: the machine takes a buy short of the
  // price, so the row is not promising coins the player must still earn.
  coinsToGo = host::Scalar::TruncToInt(DrawPrice - SoftCurrencyWalletModel::me()->GetBalance());
  MessageToShow_Full = host::Format(host::Localization::Shared().Translate("LoseScreen/CoinsToGo"), coinsToGo);
  if (myTextField != nullptr) myTextField->SetText(MessageToShow_Full);
}

// Serves both as the direct update and as the timer's handler. The first call that finds the timer
// view subscribes this method, and from then on each timer update rewrites the text.
void TimeToNextFreeGiftInfoAndTimerTextView::UpdateText() {
  if (myTextField == nullptr) myTextField = GetComponent<host::UIText>();
  if (myTimerTextUpdaterView == nullptr) myTimerTextUpdaterView = GetComponent<TimerTextUpdaterView>();
  // The flag keeps the handler from being added again on later updates.
  if (!subscribed && myTimerTextUpdaterView != nullptr) {
    myTimerTextUpdaterView->timerUpdated().Add(
        host::Event<>::Handler::Bind<&TimeToNextFreeGiftInfoAndTimerTextView::UpdateText>(this));
    subscribed = true;
  }
  // Without a timer view the suffix is empty and the label stands alone.
  MessageToShow_Suffix = myTimerTextUpdaterView != nullptr ? myTimerTextUpdaterView->GetTimerString() : std::string();
  MessageToShow_Full = host::Localization::Shared().Translate("LoseScreen/FreeGiftIn") + " " + MessageToShow_Suffix;
  if (myTextField != nullptr) myTextField->SetText(MessageToShow_Full);
}

void TimeToNextFreeGiftInfoAndTimerTextView::OnDestroy() {
  if (subscribed && myTimerTextUpdaterView != nullptr) {
    // Removal binds the same method and object as the subscription did.
    myTimerTextUpdaterView->timerUpdated().Remove(
        host::Event<>::Handler::Bind<&TimeToNextFreeGiftInfoAndTimerTextView::UpdateText>(this));
  }
  subscribed = false;
}
