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
// Waits for the arrival home in progress (the run's first, or a return) and what it
// brings; true when the daily popup is then in front.
bool ArriveHome(GameRun& run);
// From home free to the options screen and back: one more arrival, as ArriveHome.
bool ComeHomeAgain(GameRun& run);
float Coins();
float StoredCoins();
// A push the player opened, waiting in the desktop service's spool folder: the next start
// opens the push-gift popup with these coins at the first arrival home.
void DropCoinPush(const GameRun& run, const char* coins);

}  // namespace meta_flow
