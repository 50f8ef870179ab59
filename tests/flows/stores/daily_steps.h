#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "meta/daily/daily_chain_controller.h"
#include "tests/flows/main_road/game_run.h"

// The daily chain's reward, made due and paid on demand.
namespace store_flows {

// The day after `index` is due: the very first opening of the game starts no chain, so the
// game is opened a second time first.
inline void DayDue(GameRun& run, int32_t index) {
  run.Restart();
  EXPECT_TRUE(run.StepUntil([&] { return run.HomeEntered(); }, 10.0f));
  Morvane::Persistency::JData::SaveInt(PGKeys::xDailyChain::LastChainIndex, index);
  DailyChainController::me()->ForceNextDailyChainGift();
}

// Pays the reward made due.
inline void CheckTheDay(GameRun& run) {
  bool shown = false;
  // The first check of a run waits for the next arrival home; the second one pays.
  DailyChainController::me()->TryShowPopup(shown);
  DailyChainController::me()->TryShowPopup(shown);
  run.Step(5);
}

}  // namespace store_flows
