#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/wallets/soft_currency_wallet_model.h"
#include "host/backend/sdl_backend.h"
#include "host/scene/scene_object.h"
#include "navigation/idui.h"
#include "navigation/juliet.h"
#include "tests/flows/main_road/game_run.h"

// The coin counter stays in sight wherever the player goes and comes back from.
namespace {

// The counter is a dark pill on the pale skies: most of its box is dark where it shows,
// and a counter put away has no box left.
bool CounterSeen(GameRun& run, host::SdlBackend& backend) {
  const host::SceneObject* counter = run.Scene().FindObjectByName("CoinsShower", true);
  if (counter == nullptr) return false;
  const host::FrameImage image = run.Capture(backend);
  const host::Rect box = GameRun::ImageBoxOf(*counter, image);
  int dark = 0, all = 0;
  for (int y = static_cast<int>(box.y) + 10; y < static_cast<int>(box.y + box.height) - 10; ++y) {
    for (int x = static_cast<int>(box.x) + 10; x < static_cast<int>(box.x + box.width) - 10; ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const host::Color32 pixel = image.At(x, y);
      dark += pixel.r + pixel.g + pixel.b < 3 * 170 ? 1 : 0;
      ++all;
    }
  }
  return all > 0 && dark * 2 > all;
}

TEST(CoinCounter, StaysInSightAfterTheGachaIsLeftWithoutADraw) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
  SoftCurrencyWalletModel::me()->Deposit(150);
  EXPECT_TRUE(CounterSeen(run, *backend)) << "at home";
  run.Tap();
  ASSERT_TRUE(run.WaitForRetry(30.0f));
  EXPECT_TRUE(CounterSeen(run, *backend)) << "on the lose screen";

  // The lose screen's draw offer opens the machine; its Back leaves without a draw.
  Juliet::ShowUnit(IDUI::M::S7Gacha);
  ASSERT_TRUE(run.StepUntil([&] { return !Juliet::IsAnyBusy() && run.ButtonLive("GachaExitButton"); }, 10.0f));
  run.StepSeconds(0.5f);
  ASSERT_TRUE(run.TapButton("GachaExitButton"));
  ASSERT_TRUE(run.WaitForRetry(10.0f));
  run.StepSeconds(0.5f);
  EXPECT_TRUE(CounterSeen(run, *backend)) << "back on the lose screen";
  ASSERT_TRUE(run.TapButton("RetryButton"));
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  run.StepSeconds(1.0f);
  EXPECT_TRUE(CounterSeen(run, *backend)) << "home again";
}

}  // namespace
