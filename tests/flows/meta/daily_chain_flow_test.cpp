#include <gtest/gtest.h>

#include <chrono>

#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "meta/daily/daily_chain_controller.h"
#include "meta/timers/trusted_time.h"
#include "platform/clock/trusted_clock.h"
#include "tests/flows/meta/meta_flow.h"
#include "navigation/juliet.h"

namespace {

using std::chrono::hours;
using Morvane::Persistency::JData;

// Openings of the game on a trusted clock the test moves between them.
class DailyChainFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    clock.Set(std::chrono::system_clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 2)));
    TrustedTime::Use(&clock);
  }
  void TearDown() override { TrustedTime::Use(nullptr); }

  // Opens the game `later` after the last opening; the chain's popup, when it comes, is
  // closed with its OK. Gives the coins the opening paid, or -1 when no popup came.
  float OpenAfter(hours later) {
    clock.Advance(later);
    const float before = meta_flow::StoredCoins();
    run.Restart();
    if (!meta_flow::ComeHomeAgain(run)) return -1.0f;
    const float paid = meta_flow::StoredCoins() - before;
    EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive("DailyOkButton"); }, 3.0f));
    EXPECT_TRUE(run.TapButton("DailyOkButton"));
    EXPECT_TRUE(run.WaitForScreen("HomeScreenUnit"));
    return paid;
  }
  int32_t StoredIndex() { return JData::LoadInt(PGKeys::xDailyChain::LastChainIndex, -1); }

  platform::ScriptedTrustedClock clock;
  GameRun run;
};

TEST_F(DailyChainFlow, ThreeDaysInARowThenABrokenChainStartsAgain) {
  EXPECT_FLOAT_EQ(OpenAfter(hours(1)), 20.0f) << "the first day ever";
  EXPECT_EQ(StoredIndex(), 0);
  EXPECT_FLOAT_EQ(OpenAfter(hours(20)), 30.0f);
  EXPECT_FLOAT_EQ(OpenAfter(hours(20)), 40.0f);
  EXPECT_EQ(StoredIndex(), 2);
  EXPECT_FLOAT_EQ(OpenAfter(hours(10)), -1.0f) << "the same day again: nothing";
  EXPECT_EQ(StoredIndex(), 2);
  EXPECT_FLOAT_EQ(OpenAfter(hours(40)), 20.0f) << "more than 36 hours: the chain breaks";
  EXPECT_EQ(StoredIndex(), 0);
}

TEST_F(DailyChainFlow, AStoredIndexOutOfRangeRestartsTheChain) {
  EXPECT_FLOAT_EQ(OpenAfter(hours(1)), 20.0f);
  JData::SaveInt(PGKeys::xDailyChain::LastChainIndex, 42, true);
  EXPECT_FLOAT_EQ(OpenAfter(hours(20)), 20.0f);
  EXPECT_EQ(StoredIndex(), 0);
}

}  // namespace
