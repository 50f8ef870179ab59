#include <gtest/gtest.h>

#include "host/log/log.h"
#include "tests/flows/meta/meta_flow.h"
#include "navigation/idui.h"
#include "navigation/juliet.h"

namespace {

// As the notification hub opens it over home.
float OpenWith(GameRun& run, int32_t coins) {
  const float before = meta_flow::StoredCoins();
  Juliet::Warmup(IDUI::Pop::Gift7D, coins);
  Juliet::EnterIndieUnit(IDUI::Pop::Gift7D);
  run.StepSeconds(0.5f);
  const float paid = meta_flow::StoredCoins() - before;
  Juliet::ExitIndieUnit(IDUI::Pop::Gift7D);
  run.StepSeconds(0.5f);
  return paid;
}

// Any amount is paid, 0 paying nothing, unless the balance could not take it.
TEST(PushGiftFlow, ThePopupPaysAPushsCoinsWhileTheBalanceStaysInRange) {
  GameRun run;
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered(); }, 10.0f));
  EXPECT_FLOAT_EQ(OpenWith(run, 100), 100.0f);
  EXPECT_FLOAT_EQ(meta_flow::Coins(), meta_flow::StoredCoins());
  EXPECT_FLOAT_EQ(OpenWith(run, 0), 0.0f);
  EXPECT_FLOAT_EQ(OpenWith(run, 5000), 5000.0f);
  EXPECT_FLOAT_EQ(OpenWith(run, -50), -50.0f);
  host::LogCapture capture;
  for (int32_t outside : {-6000, 2000000000}) {
    EXPECT_FLOAT_EQ(OpenWith(run, outside), 0.0f) << outside;
  }
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "coins would take the balance out of its range"));
  EXPECT_FLOAT_EQ(meta_flow::Coins(), 5050.0f);
}

}  // namespace
