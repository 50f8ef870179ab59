/*
 * Runs a visit to the gacha screen, from its entry through the buy and the print to the way out.
 * The button handlers call into GachaScreenUnit, whose state goes from Init to PrePrize in Show
 * and to PostPrize when the print's wall comes down. The machine's print has to be started before
 * StartPrint waits on that wall. Touches go off at the buy and come back when the print ends. The
 * command at the end goes back and decides which row appears once the previous screen is up.
 */
#include "characters/gacha/gacha_screen_unit.h"

#include "characters/gacha/gacha_machine_anim_view.h"
#include "characters/gacha/gacha_machine_monos.h"
#include "characters/gacha/gacha_screen_events.h"
#include "characters/schedule/delayed_calls.h"
#include "characters/selection/char_ui_view.h"
#include "characters/unlock/unlock_chars_model.h"
#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "registry/types/gp_state.h"
#include "foundation/waller/waller.h"
#include "host/log/log.h"
#include "host/runtime/memory_reclaim.h"
#include "navigation/juliet.h"
#include "navigation/trops.h"
#include "navigation/units/button_tap_log.h"

namespace {

using Morvane::Library::Waller;
using Morvane::Library::Keeper::Keeper;
using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;

void Touches(bool on) { Toggler::Toggle(IDToggles::T01_TOUCH, on ? ToggleState::On : ToggleState::Off); }

}  // namespace

// ---- Unit ------------------------------------------------------------------------------

void GachaScreenUnit::OnCreate() {
  CommonScreenUnit::OnCreate();
  Keeper::KeeperPush(this);
  // The signal just sets forceNewChar, and the next buy uses and clears it, so several signals
  // before one buy still force a single draw.
  pgSIG::Pennox().ForceNewCharNextBuy.AddListener<&GachaScreenUnit::forceNewCharNextBuy>(this);
}

void GachaScreenUnit::OnDestroy() {
  // The listener is bound to this object's address, so it has to be removed before the object
  // goes.
  pgSIG::Pennox().ForceNewCharNextBuy.RemoveListener<&GachaScreenUnit::forceNewCharNextBuy>(this);
  CommonScreenUnit::OnDestroy();
}

void GachaScreenUnit::OnStart() {
  VisuOff();
  VisuLocalScale1();
}

void GachaScreenUnit::EnableBridges() { CommonEnableBridges(); }

void GachaScreenUnit::DisableBridges() { CommonDisableBridges(); }

void GachaScreenUnit::Show(const OnCompleted& onCompleted, Animode) {
  // Kept in a member because completion is reported from the delayed call below, once the
  // pre-prize panel has been asked in.
  onShowCompleted = onCompleted;
  VisuOn();
  state = GachaScreenState::Init;
  GachaMachineMonos::me()->Initialize();
  // Clears post-prize panels that an earlier visit may have left up.
  Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_InfPost_Play);
  Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_InfPost_Share);
  Juliet::EnterIndieUnit(IDUI::Indies::GachaUI_Sup, Animode::MultiFrame);
  Juliet::EnterIndieUnit(IDUI::Indies::CoinShower, Animode::OneFrame);
  state = GachaScreenState::PrePrize;
  DelayedCalls::After(del4ShowingPreUIinf, [this] {
    Juliet::EnterIndieUnit(IDUI::Indies::GachaUI_InfPre, Animode::MultiFrame);
    // The member is emptied before the call, so the callback runs once and may itself start a new
    // Show.
    if (OnCompleted done = std::exchange(onShowCompleted, nullptr)) done();
  }, this);
}

void GachaScreenUnit::Hide(const OnCompleted& onCompleted, Animode) {
  VisuOff();
  onCompleted();
}

void GachaScreenUnit::FromPrePrizeToWonPrize() {
  Touches(false);
  Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_Sup, Animode::OneFrame);
  Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_InfPre, Animode::OneFrame);
  GachaMachineMonos& machine = *GachaMachineMonos::me();
  if (forceNewChar) {
    // Has to be set before BuyPrize, which reads the rule for the draw and then puts it back to
    // HalfProbNewOrOld, so the force covers this one buy.
    machine.gachaUnlockAlgorithm = GachaUnlockAlgorithm::ForceNewOnce;
    machine.BuyPrize();
    forceNewChar = false;
  } else {
    machine.BuyPrize();
  }
  StartPrint();
}

void GachaScreenUnit::FromPrePrizeToWonPrizeTestForced(IDCharacter idChar) {
  Touches(false);
  Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_Sup, Animode::OneFrame);
  Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_InfPre, Animode::OneFrame);
  // Asked before the unlock; afterwards the character would count as open and a new prize would be
  // presented as a repeat.
  const bool alreadyOpen = UnlockCharsModel::me()->IsCharOpen(idChar);
  UnlockCharsModel::me()->UnlockChar(idChar);
  GachaMachineMonos::me()->PrintGranted(idChar, alreadyOpen);
  StartPrint();
}

void GachaScreenUnit::StartPrint() {
  printing = true;
  // The delay counts from the start of the print, not back from its end: with the default, the
  // share panel is asked in 6.8 seconds after the buy, whether or not the wall is still up.
  DelayedCalls::After(shareButtonDelayBeforeGachAnimEnds, [] {
    Juliet::EnterIndieUnit(IDUI::Indies::GachaUI_InfPost_Share, Animode::MultiFrame);
  }, this);
  Waller::WaitForThinWall(GachaMachineAnimView::PrintAnimation,
                          Morvane::Library::WaitCallback::Bind<&GachaScreenUnit::onGachaAnimCompleted>(this));
}

void GachaScreenUnit::onGachaAnimCompleted() {
  // Clearing the flag lets ExitButtonTapped act again, and the new state selects its post-prize
  // branch.
  printing = false;
  state = GachaScreenState::PostPrize;
  pgSIG::Char().NewCharPrinted.Fire();
  // Nothing moves until the continue panel: the moment to give memory back.
  DelayedCalls::After(playButtonShowDelay * 0.5f, [] { host::MemoryReclaim::Request(); }, this);
  // With the default delay of 2, memory is requested 1 second after the print ends and the
  // continue panel comes in at 2 seconds.
  DelayedCalls::After(playButtonShowDelay, [] {
    Juliet::EnterIndieUnit(IDUI::Indies::GachaUI_InfPost_Play, Animode::MultiFrame);
  }, this);
  Touches(true);
}

// ---- Buttons ---------------------------------------------------------------------------

void GachaScreenEvents::Inject(host::inject::InjectionBinder& binder) {
  // The signal lives in the scene's context; a view injected from another finds it there.
  if (binder.HasBinding<FromGachaScreenToLoseScreenSignal>()) {
    // Without a binding the pointer stays null, and the exit handler then skips the dispatch.
    fromGachaScreenToLoseScreenSignal = binder.GetInstance<FromGachaScreenToLoseScreenSignal>();
  }
  rilsStateModel = binder.GetInstance<IRilsStateModel>();
}

void GachaScreenEvents::OnCreate() {
  MonoStrange::OnCreate();
  gachaScreenUnit = GetComponent<GachaScreenUnit>();
  Keeper::KeeperPush(this);
}

void GachaScreenEvents::BuyPrizeButtonPressed() {
  ButtonTapLog::Log("Gacha:: Buy prize (hard)");
  if (gachaScreenUnit != nullptr) gachaScreenUnit->FromPrePrizeToWonPrize();
}

// Takes the same path as BuyPrizeButtonPressed; just the logged text tells the two buttons apart.
void GachaScreenEvents::BuyPrizeButtonPressedInvisible() {
  ButtonTapLog::Log("Gacha:: Buy prize (invisible)");
  if (gachaScreenUnit != nullptr) gachaScreenUnit->FromPrePrizeToWonPrize();
}

void GachaScreenEvents::ExitButtonTapped() {
  if (gachaScreenUnit == nullptr) return;
  // Leaving mid-print would bring the post-prize panels onto whatever screen comes next.
  if (gachaScreenUnit->Printing()) return;
  // Only a visit that came from the lose screen leaves through the signal; from elsewhere a plain
  // GoBack is enough.
  const bool toLose = Juliet::GetPreviousUnit() == IDUI::M::S4Lose;
  switch (gachaScreenUnit->State()) {
    case GachaScreenState::PostPrize:
      if (!toLose) {
        Juliet::GoBack();
        return;
      }
      ButtonTapLog::Log("Gacha:: Back post open gift");
      Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_Sup, Animode::OneFrame);
      Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_InfPost_Play);
      Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_InfPost_Share);
      if (fromGachaScreenToLoseScreenSignal != nullptr) fromGachaScreenToLoseScreenSignal->Dispatch();
      return;
    case GachaScreenState::PrePrize:
      if (!toLose) {
        Juliet::GoBack();
        return;
      }
      ButtonTapLog::Log("Gacha:: Back pre open gift");
      Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_Sup, Animode::OneFrame);
      Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_InfPre, Animode::OneFrame);
      // The coin counter stays, as after a draw: the lose screen and home show it too, and
      // nothing on the way back would bring it in again.
      gachaScreenUnit->SetState(GachaScreenState::Init);
      if (fromGachaScreenToLoseScreenSignal != nullptr) fromGachaScreenToLoseScreenSignal->Dispatch();
      return;
    // Holds before Show has run and again after a pre-prize exit to the lose screen, so a second
    // tap there does not dispatch the signal twice.
    case GachaScreenState::Init:
      return;
  }
}

void GachaScreenEvents::PlayButtonPressed() {
  ButtonTapLog::Log("Gacha:: Continue");
  Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_Sup, Animode::OneFrame);
  Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_InfPost_Play);
  Juliet::ExitIndieUnit(IDUI::Indies::GachaUI_InfPost_Share);
  // Calling an empty std::function throws, so an unset handler is skipped.
  if (ResetCurrentScore) ResetCurrentScore();
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::Special_Reset);
  // Copied to a local so the callback does not reach through this view, which may be gone by then;
  // the model itself must outlive the transition.
  IRilsStateModel* rows = rilsStateModel;
  Juliet::ShowUnit(IDUI::M::S1Home, Transop{}.OnS9_NextHasBeenShown([rows] {
    if (rows != nullptr) rows->HideRilsShown();
  }));
}

void SharePrizeButtonView::Share() {
  ButtonTapLog::Log("Gacha:: Share prize won");
  // Stays null when there is no machine or no machine view, and the signal is fired all the same.
  CharUIView* prize = nullptr;
  if (GachaMachineMonos* machine = GachaMachineMonos::me(); machine != nullptr && machine->AnimView() != nullptr) {
    prize = machine->AnimView()->Prize();
  }
  pgSIG::UI().ShareUnlockedChar.Fire(prize, nullptr);
}

// ---- Back to the lose screen -----------------------------------------------------------

void FromGachaScreenToLoseScreenCommand::Execute() {
  // The prize row is dropped only when its model says it can no longer be shown; without a model
  // it is left as it was.
  if (getPrizeRILSModel != nullptr && !getPrizeRILSModel->CanBeShown()) {
    if (rilsStateModel != nullptr) rilsStateModel->RemoveRilsShown(IdRILS::C1_1_GET_PRIZE, false);
    // The row's enum value doubles as its toggle id, hence the cast.
    Toggler::Toggle(static_cast<int32_t>(IdRILS::C1_1_GET_PRIZE), ToggleState::Off);
  }
  // Both models are copied out so the callback, which runs after Execute has returned, does not
  // depend on this command still existing.
  ICoinsToGoRILSModel* coinsToGo = coinsToGoRILSModel;
  IRilsStateModel* rows = rilsStateModel;
  Juliet::GoBack(Transop{}.OnS9_NextHasBeenShown([coinsToGo, rows] {
    // Asked once the previous screen has been shown, not when the exit was tapped. Both branches
    // end by entering S4bLoseInf; this one first records and switches on the coins-to-go row and
    // then waits DelayAfterUpdateRils, the other waits OtherDelay4ShowMe.
    if (coinsToGo != nullptr && coinsToGo->CanBeShown()) {
      Touches(true);
      if (rows != nullptr) rows->AddRilsShown(IdRILS::C1_2_COINS_TO_GO, false);
      Toggler::Toggle(static_cast<int32_t>(IdRILS::C1_2_COINS_TO_GO), ToggleState::On);
      DelayedCalls::After(DelayAfterUpdateRils, [] {
        Touches(true);
        Juliet::EnterIndieUnit(IDUI::M::S4bLoseInf);
      });
    } else {
      DelayedCalls::After(OtherDelay4ShowMe, [] { Juliet::EnterIndieUnit(IDUI::M::S4bLoseInf); });
    }
  }));
}
