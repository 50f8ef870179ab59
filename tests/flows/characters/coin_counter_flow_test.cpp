#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "characters/wallets/soft_currency_wallet_model.h"
#include "host/backend/sdl_backend.h"
#include "host/device/screen.h"
#include "host/scene/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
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
  const auto* rect = counter->GetComponent<host::RectTransform>();
  const host::Canvas* canvas = host::Canvas::Of(*counter);
  if (rect == nullptr || canvas == nullptr) return false;
  const host::FrameImage image = run.Capture(backend);
  const host::Rect local = rect->GetRect();
  const host::Vec2 a = canvas->WorldToScreen(rect->GetTransform().TransformPoint({local.x, local.y, 0}));
  const host::Vec2 b = canvas->WorldToScreen(rect->GetTransform().TransformPoint({local.x + local.width, local.y + local.height, 0}));
  // Screen points count from the bottom left of the reference screen, the image's rows
  // from its top.
  const float scale = static_cast<float>(image.width) / static_cast<float>(host::Screen::kReferenceWidth);
  const float inset = 20.0f;
  const int left = static_cast<int>((std::min(a.x, b.x) + inset) * scale);
  const int right = static_cast<int>((std::max(a.x, b.x) - inset) * scale);
  const int top = static_cast<int>((host::Screen::kReferenceHeight - std::max(a.y, b.y) + inset) * scale);
  const int bottom = static_cast<int>((host::Screen::kReferenceHeight - std::min(a.y, b.y) - inset) * scale);
  int dark = 0, all = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, image.width); ++x) {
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
