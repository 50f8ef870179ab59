/*
 * Sets up the scene's offer rows and gives out their common tuning. The manager is pushed to
 * Keeper at creation, so others can find it before OnStart collects, initialises and places the
 * rows. Later calls reach the rows through life handles, which are resolved again at each use.
 */
#include "meta/rils/rils_graphic_manager_view.h"

#include "core/keeper/keeper.h"
#include "host/scene/live_targets.h"
#include "host/scene/scene.h"
#include "meta/rils/views/rils_row_views.h"

namespace {

// Gives null when the handle yields no object or one that is not a row view.
RILSCommonView* Resolve(host::LifeHandle life) { return dynamic_cast<RILSCommonView*>(life.Get()); }

}  // namespace

const RILSGraphicManagerView& RILSGraphicManagerView::InForce() {
  static const RILSGraphicManagerView defaults;
  const auto* manager = Morvane::Library::Keeper::Keeper::Get<RILSGraphicManagerView>();
  return manager != nullptr ? *manager : defaults;
}

void RILSGraphicManagerView::OnCreate() { Morvane::Library::Keeper::Keeper::Push(this); }

void RILSGraphicManagerView::OnStart() {
  const std::vector<RILSCommonView*> rows = GetScene().FindAllActive<RILSCommonView>();
  allRILS.assign(rows.begin(), rows.end());
  auto* ySetter = GetComponent<RilsYSetterView>();
  for (RILSCommonView* row : host::LiveTargets(allRILS)) {
    // Each row is initialised before it is placed.
    row->InitMe();
    if (ySetter != nullptr) ySetter->setRilsY(*row);
  }
  rowLives.clear();
  for (RILSCommonView* row : host::LiveTargets(allRILS)) rowLives.push_back(row->Life());
}

bool RILSGraphicManagerView::GetRilsAnimInDurationSafe(float& duration) const {
  // Before OnStart the list is empty, so callers get false and a duration of 0.
  const RILSCommonView* first = rowLives.empty() ? nullptr : Resolve(rowLives.front());
  duration = first != nullptr ? first->TotalAnimInDur() : 0.0f;
  return first != nullptr;
}

void RILSGraphicManagerView::OnDisable() {
  // Only the rows still alive: a row may go before the manager when the screen is torn down.
  for (host::LifeHandle life : rowLives) {
    if (RILSCommonView* row = Resolve(life)) row->HideMe();
  }
}

void RILSGraphicManagerView::OnDestroy() {
  allRILS.clear();
  rowLives.clear();
}
