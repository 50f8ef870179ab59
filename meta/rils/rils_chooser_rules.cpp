/*
 * Picks at most one offer row for a slot. Initialize loads the slot's ids, GetAwailable filters
 * them by asking each model, and GetChoosenRils takes a lone survivor or leaves the choice to the
 * slot's own ChoseFromMultipleRils. Inject and Initialize must both run before the first pick.
 */
#include "meta/rils/rils_chooser_rules.h"

#include <algorithm>

#include "meta/timers/next_free_gift_timer_model.h"

RilsChooserRulesRowBase::RilsChooserRulesRowBase() {
  rowRils_Available.reserve(EnumMembers<IdRILS>().size());
}

void RilsChooserRulesRowBase::Inject(host::inject::InjectionBinder& binder) {
  rilsModelBij = binder.GetInstance<IRilsModelBij>();
}

void RilsChooserRulesRowBase::Initialize(RilsYCategory category) { rowRils_All = RilsBij::getRilsByYCategory(category); }

// Returns the member list itself, so the next pick overwrites what the caller holds. Each call
// asks the models again, and a true answer from the A1 model also reports its offer as shown.
const std::vector<IdRILS>& RilsChooserRulesRowBase::GetAwailable() {
  rowRils_Available.clear();
  for (IdRILS id : rowRils_All) {
    ISingleRilsModel* model = rilsModelBij->getRilsModelById(id);
    if (model != nullptr && model->CanBeShown()) rowRils_Available.push_back(id);
  }
  return rowRils_Available;
}

IdRILS RilsChooserRulesRowBase::GetChoosenRils() {
  GetAwailable();
  // An empty list takes the second branch too, so each slot's rule must cope with nothing
  // available.
  chosenRils = rowRils_Available.size() == 1 ? rowRils_Available.front() : ChoseFromMultipleRils();
  return chosenRils;
}

bool RilsChooserRulesRowBase::IsAvailable(IdRILS id) const {
  return std::ranges::find(rowRils_Available, id) != rowRils_Available.end();
}

IdRILS RilsChooserRulesUp::ChoseFromMultipleRils() {
  if (IsAvailable(IdRILS::A1_WATCH_TOGET_MONEY)) return IdRILS::A1_WATCH_TOGET_MONEY;
  if (IsAvailable(IdRILS::A2_RATE_GAME)) return IdRILS::A2_RATE_GAME;
  return IdRILS::R0_NO_RILS;
}

void RilsChooserRulesCenter::Inject(host::inject::InjectionBinder& binder) {
  RilsChooserRulesRowBase::Inject(binder);
  nextFreeGiftTimerModel = binder.GetInstance<INextFreeGiftTimerModel>();
}

IdRILS RilsChooserRulesCenter::ChoseFromMultipleRils() {
  // B1_2 is also the answer when neither row is available, so this slot never yields R0.
  return IsAvailable(IdRILS::B1_1_GET_FREE_GIFT) ? IdRILS::B1_1_GET_FREE_GIFT : IdRILS::B1_2_TIME_TO_NEXT_FREE_GIFT;
}

IdRILS RilsChooserRulesBottom::ChoseFromMultipleRils() {
  if (IsAvailable(IdRILS::C1_1_GET_PRIZE)) return IdRILS::C1_1_GET_PRIZE;
  if (IsAvailable(IdRILS::C1_2_COINS_TO_GO)) return IdRILS::C1_2_COINS_TO_GO;
  return IdRILS::R0_NO_RILS;
}
