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

TEST(PushGiftFlow, ThePopupPaysAPushsCoinsOnlyInsideTheirRange) {
  GameRun run;
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered(); }, 10.0f));
  EXPECT_FLOAT_EQ(OpenWith(run, 100), 100.0f);
  EXPECT_FLOAT_EQ(meta_flow::Coins(), meta_flow::StoredCoins());
  host::LogCapture capture;
  for (int32_t outside : {0, -50, 1001, 2000000000}) {
    EXPECT_FLOAT_EQ(OpenWith(run, outside), 0.0f) << outside;
  }
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Push gift: 1001 coins is outside 1 to 1000; ignored"));
  EXPECT_FLOAT_EQ(OpenWith(run, 1000), 1000.0f);
}

}  // namespace
