/*
 * Checks debug entries from two ends: invoked on the panel, they must move the running game's
 * daily chain, and written in an input script, they must parse to a named debug input.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <variant>
#include <vector>

#include "app/input_script.h"
#include "meta/daily/daily_chain_controller.h"
#include "meta/timers/trusted_time.h"
#include "platform/clock/trusted_clock.h"
#include "platform/debug_panel/debug_panel.h"
#include "tests/flows/meta/meta_flow.h"

namespace {

// The daily chain's two entries reach the chain of the running game, not a stand-in.
TEST(DebugEntries, TheDailyChainEntriesMakeTheNextDayDueOrBreakTheChain) {
  platform::ScriptedTrustedClock clock;
  clock.Set(std::chrono::system_clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 2)));
  // Set before the run is built, so the game starts on the scripted time; the inner block ends the
  // run before the clock is taken away again.
  TrustedTime::Use(&clock);
  {
    GameRun run;
    ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
    platform::DebugPanel& panel = platform::DebugPanel::Instance();
    DailyChainController& chain = *DailyChainController::me();
    ASSERT_TRUE(panel.Invoke("ActivateDailyReward"));
    // The reward is due above the wait and up to wait plus window, the upper end included;
    // breaking the chain must land beyond that end.
    EXPECT_GT(chain.GetHoursSinceLastReward(), chain.HoursWaitForReward);
    EXPECT_LE(chain.GetHoursSinceLastReward(), chain.HoursWaitForReward + chain.HoursWindowRewardAvailable);
    ASSERT_TRUE(panel.Invoke("BreakDailyChain"));
    EXPECT_GT(chain.GetHoursSinceLastReward(), chain.HoursWaitForReward + chain.HoursWindowRewardAvailable);
  }
  TrustedTime::Use(nullptr);
}

TEST(DebugEntries, AScriptLineNamesTheEntryToRun) {
  const auto parsed = app::ParseInputScript("3 debug GiveFreeGiftNow\n");
  const auto& lines = std::get<std::vector<app::ScriptedInput>>(parsed);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, app::ScriptedInput::Kind::Debug);
  EXPECT_EQ(lines[0].name, "GiveFreeGiftNow");
  // The string alternative stands for a refused script: a debug line takes exactly one name,
  // neither none nor two.
  EXPECT_TRUE(std::holds_alternative<std::string>(app::ParseInputScript("3 debug\n")));
  EXPECT_TRUE(std::holds_alternative<std::string>(app::ParseInputScript("3 debug A B\n")));
}

}  // namespace
