/*
 * Reveals the chosen rows one by one and reports when the last has come in. ShowRils opens the
 * operation, gets the rows, switches the first on at once and schedules the others, then marks
 * them all shown. A final delayed call closes the operation and fires RilsShowed.
 */
#include "meta/rils/rils_shower.h"

#include "characters/schedule/delayed_calls.h"
#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "core/toggles/toggler.h"
#include "foundation/waller/wallen.h"
#include "meta/rils/rils_bij.h"
#include "meta/rils/rils_graphic_manager_view.h"

using Morvane::Library::Wallen;
using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;

namespace {

// The row's enum value doubles as its Toggler id.
void SwitchOn(IdRILS id) { Toggler::Toggle(static_cast<int32_t>(id), ToggleState::On); }

bool IsTopThenBottom(const std::vector<IdRILS>& rows) {
  // The size test comes first, so the two index reads stay in range.
  return rows.size() == 2 && RilsBij::getYCategory(rows[0]) == RilsYCategory::UP &&
         RilsBij::getYCategory(rows[1]) == RilsYCategory::BOTTOM;
}

float RowEntryDuration() {
  // Stays 0 when there is no manager in Keeper.
  float duration = 0.0f;
  if (const auto* manager = Morvane::Library::Keeper::Keeper::Get<RILSGraphicManagerView>()) {
    manager->GetRilsAnimInDurationSafe(duration);
  }
  return duration;
}

}  // namespace

void RilsShower::Inject(host::inject::InjectionBinder& binder) {
  rilsGeneralChooserModel = binder.GetInstance<IRilsGeneralChooserModel>();
  rilsStateModel = binder.GetInstance<IRilsStateModel>();
}

void RilsShower::ShowRils() {
  Wallen::OperationStarted(ShowRilsOperation);
  rilsToShow = rilsGeneralChooserModel->GetRilsToShow();
  RilsShowDelay_TUNE = IsTopThenBottom(rilsToShow) ? TopAndBottomShowDelay : DefaultShowDelay;
  singleRilsAnimInDuration = RowEntryDuration();

  // With no row to show the showing still ends, so the loss flow waiting on it goes on.
  if (!rilsToShow.empty()) SwitchOn(rilsToShow.front());
  for (size_t row = 1; row < rilsToShow.size(); ++row) {
    const IdRILS id = rilsToShow[row];
    // The id is captured by value, so the delayed call does not depend on rilsToShow, which the
    // next showing replaces.
    DelayedCalls::After(RilsShowDelay_TUNE * static_cast<float>(row), [id] { SwitchOn(id); });
  }
  // Rows still waiting for their reveal are marked now as well.
  rilsStateModel->SetRilsShown(rilsToShow);

  // Three rows at a delay of 0.4 with an entry of 0.45 start at 0, 0.4 and 0.8, so the total is
  // 0.45 + 0.8 = 1.25. The empty case is split off because size() - 1 is unsigned and would wrap.
  TotalShowingAllRilsAnimDuration =
      rilsToShow.empty() ? 0.0f
                         : singleRilsAnimInDuration + RilsShowDelay_TUNE * static_cast<float>(rilsToShow.size() - 1);
  DelayedCalls::After(TotalShowingAllRilsAnimDuration, [] {
    Wallen::OperationEnded(ShowRilsOperation);
    pgSIG::UI().RilsShowed.Fire();
  });
}
