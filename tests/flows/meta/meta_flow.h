#pragma once

#include <cstdint>

#include "app/scene/game_scene.h"
#include "registry/types/id_rils.h"
#include "meta/rils/views/rils_row_views.h"
#include "tests/flows/main_road/game_run.h"

// Shared steps of the economy's flows on the real scene.
namespace meta_flow {

RILSCommonView* RowView(GameRun& run, IdRILS id);
bool RowShown(GameRun& run, IdRILS id);
// From home to the lose screen with its rows revealed, by missing the first park.
void LoseAGame(GameRun& run);
// The gift is ready: the next loss offers it in the centre row; its button opens the gift
// screen, whose box enters before its button can be pressed.
void OpenGiftScreen(GameRun& run);
// From the run's first arrival home to the next one, which brings the day's reward if one
// is due; true when the daily popup is then open.
bool ComeHomeAgain(GameRun& run);
float Coins();
float StoredCoins();

}  // namespace meta_flow
