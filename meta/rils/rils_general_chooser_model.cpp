/*
 * Combines the three slots' picks into the list of rows to show. Each slot's rule is asked once,
 * forced rows are activated, a random number of other slots joins them, and the active picks are
 * collected from top to bottom. Postor copies the chooser pointers, so it has to run after Inject.
 */
#include "meta/rils/rils_general_chooser_model.h"

#include <algorithm>

#include "foundation/random/random_util.h"
#include "host/util/random.h"

namespace {

// The rows that are always shown once their slot picked them.
constexpr std::array<IdRILS, 3> kForcedRows{IdRILS::A1_WATCH_TOGET_MONEY, IdRILS::B1_1_GET_FREE_GIFT,
                                            IdRILS::C1_1_GET_PRIZE};

}  // namespace

void RilsGeneralChooserModel::Inject(host::inject::InjectionBinder& binder) {
  rilsChooser_Up = binder.GetInstance<IRilsChooserRulesUp>();
  rilsChooser_Center = binder.GetInstance<IRilsChooserRulesCenter>();
  rilsChooser_Bottom = binder.GetInstance<IRilsChooserRulesBottom>();
}

void RilsGeneralChooserModel::Postor() {
  // Index order must match RilsPosition and kForcedRows, because one slot number indexes all of
  // them.
  rilsRowChoosers = {rilsChooser_Up, rilsChooser_Center, rilsChooser_Bottom};
  chosenRils.reserve(3);
  _notChoosenPositions.reserve(3);
  rilsToShow.reserve(3);
}

std::vector<IdRILS> RilsGeneralChooserModel::GetRilsToShow() {
  rilsToShow.clear();
  chosenRils.clear();
  for (IRilsChooserRulesRow* rule : rilsRowChoosers) chosenRils.push_back(rule->GetChoosenRils());

  rowsActivatedEstratte.fill(false);
  _notChoosenPositions = {RilsPosition::Up, RilsPosition::Center, RilsPosition::Bottom};
  int forced = 0;
  for (size_t slot = 0; slot < 3; ++slot) {
    // The comparison is per slot: only A1 forces the top, B1_1 the centre and C1_1 the bottom.
    if (chosenRils[slot] != kForcedRows[slot]) continue;
    rowsActivatedEstratte[slot] = true;
    std::erase(_notChoosenPositions, static_cast<RilsPosition>(slot));
    ++forced;
  }
  // Always drawn, so the random sequence does not depend on which rows were forced.
  const int extra = host::Random::Shared().Range(forced == 0 ? 1 : 0, 4 - forced);
  for (int i = 0; i < extra; ++i) {
    const RilsPosition position = Morvane::Library::Random::RandomUtil::Choose(_notChoosenPositions);
    // Removing the drawn position keeps a later pass from drawing the same slot twice.
    std::erase(_notChoosenPositions, position);
    rowsActivatedEstratte[static_cast<size_t>(position)] = true;
  }

  for (size_t slot = 0; slot < 3; ++slot) {
    if (rowsActivatedEstratte[slot] && chosenRils[slot] != IdRILS::R0_NO_RILS) rilsToShow.push_back(chosenRils[slot]);
  }
  // Reached when the activated slots all hold R0, for example when only the top slot was drawn and
  // it had no row.
  if (rilsToShow.empty()) rilsToShow.push_back(IdRILS::B1_2_TIME_TO_NEXT_FREE_GIFT);
  return rilsToShow;
}
