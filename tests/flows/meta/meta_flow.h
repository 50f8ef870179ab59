#pragma once

#include <cstdint>

#include "app/scene/game_scene.h"
#include "core/types/id_rils.h"
#include "meta/rils/views/rils_row_views.h"
#include "tests/flows/main_road/game_run.h"

// Shared steps of the economy's flows on the real scene.
namespace meta_flow {

RILSCommonView* RowView(GameRun& run, IdRILS id);
bool RowShown(GameRun& run, IdRILS id);
// From home to the lose screen with its rows revealed, by missing the first park.
void LoseAGame(GameRun& run);
float Coins();
float StoredCoins();

}  // namespace meta_flow
