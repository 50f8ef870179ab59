/*
 * Takes the player back to the lose screen and refreshes its rows if a gift was opened. Execute
 * removes the outdated rows before going back, and FinalOperations adds the new ones once the next
 * screen has been shown, then brings in the lower panel. Both steps read
 * FreeGiftScreenUnit::wasGiftOpened.
 */
#include "meta/gifts/from_free_gift_screen_to_lose.h"

#include "characters/schedule/delayed_calls.h"
#include "core/keeper/keeper.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "meta/gifts/free_gift_screen_unit.h"
#include "meta/rils/rils_graphic_manager_view.h"
#include "navigation/juliet.h"
#include "navigation/trops.h"
#include "ui/screens/lose_screen_inf_unit.h"

using Morvane::Library::Keeper::Keeper;
using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;

namespace {

void Touch(ToggleState state) { Toggler::Toggle(IDToggles::T01_TOUCH, state); }

// Takes a pointer to the delay field, so one helper serves both delays; the fallback applies when
// the panel is not registered.
float LosePanelDelay(float LoseScreenInfUnit::*delay, float fallback) {
  const LoseScreenInfUnit* panel = Keeper::Get<LoseScreenInfUnit>();
  return panel != nullptr ? panel->*delay : fallback;
}

}  // namespace

bool FromFreeGiftScreenToLoseCommand::AnyBottomRow() const {
  return (getPrizeRilsModel != nullptr && getPrizeRilsModel->CanBeShown()) ||
         (coinsToGoRILSModel != nullptr && coinsToGoRILSModel->CanBeShown());
}

void FromFreeGiftScreenToLoseCommand::Execute() {
  if (FreeGiftScreenUnit::wasGiftOpened && rilsStateModel != nullptr) {
    rilsStateModel->RemoveRilsShown(IdRILS::B1_1_GET_FREE_GIFT, true);
    // The old bottom rows go only if a new one can take their place. Both are removed because
    // either may be the one on show.
    if (AnyBottomRow()) {
      rilsStateModel->RemoveRilsShown(IdRILS::C1_1_GET_PRIZE, true);
      rilsStateModel->RemoveRilsShown(IdRILS::C1_2_COINS_TO_GO, true);
    }
  }
  // The command object is the container's; the final operations keep copies of what
  // they need.
  Transop transop;
  // A temporary command is filled with the copied model pointers, so the callback never touches
  // the original object.
  transop.OnS9_NextHasBeenShown([state = rilsStateModel, prize = getPrizeRilsModel, toGo = coinsToGoRILSModel] {
    FromFreeGiftScreenToLoseCommand after;
    after.rilsStateModel = state;
    after.getPrizeRilsModel = prize;
    after.coinsToGoRILSModel = toGo;
    after.FinalOperations();
  });
  Juliet::GoBack(transop);
}

void FromFreeGiftScreenToLoseCommand::FinalOperations() {
  if (FreeGiftScreenUnit::wasGiftOpened && rilsStateModel != nullptr) {
    // Touch is off while the rows change; both ways out of this block turn it on again.
    Touch(ToggleState::Off);
    rilsStateModel->AddRilsShown(IdRILS::B1_2_TIME_TO_NEXT_FREE_GIFT, true);
    if (AnyBottomRow()) {
      const float between = RILSGraphicManagerView::InForce().betweenMultipleRilsDelay;
      // Checked again when the delay ends, with the prize row first: if both can be shown, only
      // the prize is added. The models are captured by value because the temporary command is gone
      // by then.
      DelayedCalls::After(between, [state = rilsStateModel, prize = getPrizeRilsModel, toGo = coinsToGoRILSModel] {
        if (prize != nullptr && prize->CanBeShown()) {
          state->AddRilsShown(IdRILS::C1_1_GET_PRIZE, true);
        } else if (toGo != nullptr && toGo->CanBeShown()) {
          state->AddRilsShown(IdRILS::C1_2_COINS_TO_GO, true);
        }
      });
      // Counted from the same moment as the row's delay, not after it.
      DelayedCalls::After(LosePanelDelay(&LoseScreenInfUnit::delayAfterUpdateRils, 1.2f), [] {
        Touch(ToggleState::On);
        Juliet::EnterIndieUnit(IDUI::M::S4bLoseInf);
      });
      // Keeps the panel from being entered a second time by the shorter delay below.
      return;
    }
    Touch(ToggleState::On);
  }
  DelayedCalls::After(LosePanelDelay(&LoseScreenInfUnit::OtherDealy4ShowMe, 0.2f),
                      [] { Juliet::EnterIndieUnit(IDUI::M::S4bLoseInf); });
}
