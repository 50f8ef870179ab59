/*
 * Asks the keeper for the ColorTuningManager at creation and stores it when the callback delivers
 * it.
 */
#include "ui/colors/color_tune_views.h"

#include "core/keeper/keeper.h"
#include "ui/colors/color_tuning_manager.h"

void ColorTuneBase::OnCreate() {
  Morvane::Library::Keeper::Keeper::GetAsync<ColorTuningManager>(
      [this](ColorTuningManager* manager) { colorTuningManager = manager; }, Life());
}
