/*
 * The popup displays a day that the controller has already paid. Warmup stores the index and gives
 * each row its state, then Show plays the claim of today's row, so Warmup has to come first. A
 * coin day plays the fountain; the secret day blocks touch, closes this popup after a second and
 * opens the unlock popup. The touch hold is kept outside the popup because it must last beyond it.
 */
#include "meta/daily/daily_chain_popup_unit.h"

#include <algorithm>
#include <string>

#include "characters/coins/coins_views.h"
#include "characters/schedule/delayed_calls.h"
#include "characters/unlock/unlock_chars_model.h"
#include "core/keeper/keeper.h"
#include "core/signals/jsignall.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "registry/types/notification_hub.h"
#include "registry/types/notification_permission_changed_signal.h"
#include "foundation/sound/sound_managers.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "meta/daily/daily_chain_controller.h"
#include "navigation/juliet.h"
#include "navigation/trops.h"
#include "navigation/units/common_button_view.h"

using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;

namespace {

// Painting with this hides a text or sprite while its object stays active.
const host::Color kClear{0, 0, 0, 0};

// The secret day takes UI touch away from its claim until the unlock popup has come in.
// The screen changes in between (the chain popup's own entry, its closing) end by giving
// touch back, so while the hold lasts each of those ends takes it away again at once,
// before a frame can read a tap.
using StepHandler = host::Event<Transit>::Handler;
bool g_holdingTouch = false;

void HoldTouchThroughStep(Transit step);

void ReleaseTouchHold() {
  // Safe to call without a hold: both the arrival of the unlock popup and its refusal end here.
  if (!g_holdingTouch) return;
  g_holdingTouch = false;
  Juliet::TransitionEvent().Remove(StepHandler::Bind<&HoldTouchThroughStep>());
}

void HoldTouchThroughStep(Transit step) {
  // Earlier stages of a transition are ignored, because touch is given back at its end.
  if (step.state != Transit::State::S99_TransEnded) return;
  if (step.next == IDUI::Pop::UnlockChar) {
    ReleaseTouchHold();  // the unlock popup's own end gives touch back
    return;
  }
  Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::Off);
}

void StartTouchHold() {
  // One hold at a time, whatever an earlier one left behind.
  Juliet::TransitionEvent().Remove(StepHandler::Bind<&HoldTouchThroughStep>());
  Juliet::TransitionEvent().Add(StepHandler::Bind<&HoldTouchThroughStep>());
  g_holdingTouch = true;
}

void Paint(host::UIText* text, host::Color color) {
  if (text != nullptr) text->SetColor(color);
}

// The scale goes back to one first, so a pulse restarted after a kill does not grow from wherever
// the last one stopped. The loop has no end of its own, so the caller must keep the tween and kill
// it.
host::Tween Pulse(host::Transform& target, float to, float seconds) {
  target.SetLocalScale(host::Vec3::One());
  return host::TweenService::Current()
      .Scale(target, {to, to, 1}, seconds)
      .SetLoops(-1, host::LoopType::Yoyo);
}

}  // namespace

void ChainRowView::Init(int32_t chainIndex, ChainRowState state) {
  _chainIndex = chainIndex;
  _secretCharPh = GetComponentInChildren<SecretCharPH_Identifier>(true);
  // The placeholder child makes a row the secret one, not its index. This must be known before
  // SetGraphicState, which chooses between character and coins by it.
  amIsecretCharRow = _secretCharPh != nullptr;
  SetGraphicState(state);
}

bool ChainRowView::CanIShowSecretChar() const {
  if (!amIsecretCharRow) return false;
  // Today's secret day already gave the character when it was recorded.
  const bool givenToday =
      currentState == ChainRowState::TakenToday && DailyChainController::me()->PaidSecretCharacter();
  // On other days the secret row shows the character for as long as it is locked, and its coins
  // afterwards.
  return givenToday || UnlockCharsModel::me()->IsCharLocked(IDCharacter::TheWatch);
}

void ChainRowView::SetGraphicState(ChainRowState state) {
  // Stored before anything is painted, because CanIShowSecretChar reads it below.
  currentState = state;
  const bool enabled = state == ChainRowState::Taken || state == ChainRowState::TakenToday;
  const host::Color text = enabled ? normalTextColor : disabledTextColor;
  Paint(DayTitle.Get(), text);
  Paint(DayNumber.Get(), text);
  Paint(CoinsAmount.Get(), text);
  if (SpuntaSprite != nullptr) SpuntaSprite->SetColor(enabled ? spuntaNormalColor : kClear);
  Paint(TodayText.Get(), state == ChainRowState::TakenToday ? normalTextColor : kClear);
  Paint(TomorrowText.Get(), state == ChainRowState::DisabledTomorrow ? disabledTextColor : kClear);
  if (amIsecretCharRow) {
    // The label appears only in the plain Disabled state; when the secret row is tomorrow's,
    // TomorrowText is shown instead.
    Paint(NewCharLabel.Get(), state == ChainRowState::Disabled && CanIShowSecretChar() ? normalTextColor : kClear);
    // The character pulses only while its day is still to come.
    if (!enabled) SetCharRespiro();
  }
  // Asked once before either switch, so the two placeholders get opposite answers and the row
  // shows one reward, not both.
  const bool secret = CanIShowSecretChar();
  if (_secretCharPh != nullptr) _secretCharPh->Object().SetActive(secret);
  if (CoinsPH != nullptr) CoinsPH->Object().SetActive(!secret);
}

void ChainRowView::SetCharRespiro() {
  if (_secretCharPh == nullptr) return;
  // The old pulse is killed first, otherwise two tweens would write the scale of the same
  // transform.
  respiroCharTweener.Kill();
  respiroCharTweener = Pulse(_secretCharPh->GetTransform(), RESPIRO_END_SCALE, RESPIRO_SCALE_TIME);
}

void ChainRowView::StopAllAnim() {
  claimTweener.Kill();
  respiroCharTweener.Kill();
}

void ChainRowView::ClaimReward(CoinsFountainView* fountain) {
  StopAllAnim();
  if (CanIShowSecretChar()) {
    Morvane::Library::SoundSystem::Sounder::Fx().Play(SecretSound);
    // Touch goes off at once, and the hold started next keeps it off through the transitions that
    // end before the unlock popup arrives.
    Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::Off);
    StartTouchHold();
    // Nothing of the row is captured, since the row may be gone after this second and touch still
    // has to be given back.
    DelayedCalls::After(1.0f, [] {
      Juliet::GoBack();
      Juliet::Warmup(IDUI::Pop::UnlockChar, IDCharacter::TheWatch);
      Transop transop;
      // This is the normal way touch returns: when the unlock popup's own transition ends.
      transop.OnS99_TransEnded([] { Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::On); });
      // An unchanged serial after AddUnit shows that no transition began, in which case the
      // callback above would not run.
      const uint64_t transitionsBefore = Juliet::MainTransitionSerial();
      Juliet::AddUnit(IDUI::Pop::UnlockChar, transop);
      // An unlock popup the navigator refused would leave the game without touch for good.
      if (Juliet::MainTransitionSerial() == transitionsBefore) {
        // The hold is dropped before touch comes back on; a listener left in place would switch it
        // off again at the next transition's end.
        ReleaseTouchHold();
        Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::On);
      }
    });
  } else if (fountain != nullptr) {
    // The wallet was credited when the day was recorded, so this only plays the animation; row 3,
    // for example, plays 50 coins.
    fountain->PlayFountainAnimation(CoinsFountainType::Normal, DailyChainController::me()->GetCoinsBundle(_chainIndex));
  }
  if (CoinsPH != nullptr) {
    claimTweener = Pulse(*CoinsPH, DailyChainPopupUnit::PerpetualPunchMaxScale, DailyChainPopupUnit::PerpetualPunchScaleTime);
  }
}

void DailyChainPopupUnit::OnCreate() {
  CommonPopup::OnCreate();
  Buttons(true);
}

void DailyChainPopupUnit::OnDestroy() {
  Buttons(false);
  CommonPopup::OnDestroy();
}

void DailyChainPopupUnit::Buttons(bool bind) {
  // Repeated calls with the same value do nothing, so a tap handler is not added twice.
  if (bind == buttonsBound) return;
  buttonsBound = bind;
  for (CommonButtonView* ok : {OkButton_BIG.Get(), OkButton_SMALL.Get()}) {
    if (ok == nullptr) continue;
    // The delegate is built anew each time; removal relies on the same method and object matching
    // the one added earlier.
    const auto handler = host::Delegate<void()>::Bind<&DailyChainPopupUnit::OnOkButtonTapped>(this);
    if (bind) {
      ok->Tapped().Add(handler);
    } else {
      ok->Tapped().Remove(handler);
    }
  }
  if (RemindMeButton != nullptr) {
    const auto handler = host::Delegate<void()>::Bind<&DailyChainPopupUnit::OnRemindMeButtonTaped>(this);
    if (bind) {
      RemindMeButton->Tapped().Add(handler);
    } else {
      RemindMeButton->Tapped().Remove(handler);
    }
  }
}

void DailyChainPopupUnit::Warmup(int32_t chainIndex) {
  // Show uses this index on ChainRows without a check, so it is brought into range here: 7 becomes
  // 4 and -1 becomes 0.
  _chainIndex = std::clamp(chainIndex, 0, DailyChainController::LastChainIndex);
  // A row's state switches its placeholders, and what a switch runs may destroy a later
  // row or the popup itself.
  const host::Scene::WalkScope walk(GetScene());
  const host::LifeHandle life = Life();
  SetRowLogicStates(_chainIndex, life);
  // SetButtonsState reads members, so it is skipped if the rows' switches destroyed the popup.
  if (life.Alive()) SetButtonsState();
}

void DailyChainPopupUnit::Show(const OnCompleted& onCompleted, Animode animode) {
  CommonPopup::Show(onCompleted, animode);
  // The claim belongs to showing, not to Warmup, so preparing the popup alone starts no sound,
  // fountain or touch hold.
  if (ChainRowView* today = ChainRows[static_cast<size_t>(_chainIndex)].Get()) today->ClaimReward(fountain.Get());
}

void DailyChainPopupUnit::Hide(const OnCompleted& onCompleted, Animode animode) {
  CommonPopup::Hide(onCompleted, animode);
  // The pulses loop without end, so hiding has to stop them.
  StopAllRowsAnim();
}

void DailyChainPopupUnit::SetRowLogicStates(int32_t chainIndex, const host::LifeHandle& life) {
  // Life is tested before each row is read, because ChainRows is a member and goes with the popup.
  for (int32_t r = 0; r <= DailyChainController::LastChainIndex && life.Alive(); ++r) {
    ChainRowView* row = ChainRows[static_cast<size_t>(r)].Get();
    if (row == nullptr) continue;
    // For index 2, rows 0 and 1 are Taken, row 2 is TakenToday, row 3 is DisabledTomorrow and row
    // 4 is Disabled. For index 4 no row is left for tomorrow.
    const ChainRowState state = r == chainIndex       ? ChainRowState::TakenToday
                                : r == chainIndex + 1 ? ChainRowState::DisabledTomorrow
                                : r > chainIndex      ? ChainRowState::Disabled
                                                      : ChainRowState::Taken;
    row->Init(r, state);
  }
}

void DailyChainPopupUnit::SetButtonsState() {
  // Without the hub nobody would hear the remind-me button: one OK button then.
  const INotificationHub* hub = Morvane::Library::Keeper::Keeper::Get<INotificationHub>();
  const NotificationPermission current = hub != nullptr ? hub->CurrentPermission() : NotificationPermission::Authorized;
  const bool remind = current == NotificationPermission::NotNow;
  if (OkAndRemindPH != nullptr) OkAndRemindPH->SetActive(remind);
  if (OnlyOkPH != nullptr) OnlyOkPH->SetActive(!remind);
}

void DailyChainPopupUnit::StopAllRowsAnim() {
  for (const host::Ref<ChainRowView>& row : ChainRows) {
    // A row may be unassigned or already destroyed, so each reference is tested first.
    if (row) row->StopAllAnim();
  }
}

void DailyChainPopupUnit::OnOkButtonTapped() { Juliet::GoBack(); }

void DailyChainPopupUnit::OnRemindMeButtonTaped() {
  NotificationPermissionChangedSignal signal;
  signal.Permission = NotificationPermission::Authorized;
  Morvane::Library::JSignal::JSignall<NotificationPermissionChangedSignal>::Fire(signal);
  // The permission is read again after 0.6 seconds, and the single OK button replaces the pair if
  // it is no longer NotNow.
  DelayedCalls::After(0.6f, [this] { SetButtonsState(); }, this);
}
