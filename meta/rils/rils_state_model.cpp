/*
 * Keeps a shown mark for each offer row and, where asked, switches the row's view along with it.
 * SetRilsShown changes marks only, while HideRilsShown also switches off the rows it unmarks.
 */
#include "meta/rils/rils_state_model.h"

#include "core/toggles/toggler.h"

using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;

void RilsStateModel::Postor() {
  for (const auto& member : EnumMembers<IdRILS>()) rilsShowed[member.value] = false;
}

void RilsStateModel::SetRilsShown(std::span<const IdRILS> rows) {
  for (IdRILS id : rows) rilsShowed[id] = true;
}

void RilsStateModel::HideRilsShown() {
  for (auto& [id, shown] : rilsShowed) {
    if (!shown) continue;
    // Cleared before the toggle, so code that the toggle runs already reads the row as hidden.
    shown = false;
    Toggler::Toggle(static_cast<int32_t>(id), ToggleState::Off);
  }
}

void RilsStateModel::AddRilsShown(IdRILS id, bool toggleOn) {
  rilsShowed[id] = true;
  if (toggleOn) Toggler::Toggle(static_cast<int32_t>(id), ToggleState::On);
}

void RilsStateModel::RemoveRilsShown(IdRILS id, bool toggleOff) {
  rilsShowed[id] = false;
  if (toggleOff) Toggler::Toggle(static_cast<int32_t>(id), ToggleState::Off);
}

// An id without an entry gets one set to false.
bool RilsStateModel::IsRilsShown(IdRILS id) { return rilsShowed[id]; }
