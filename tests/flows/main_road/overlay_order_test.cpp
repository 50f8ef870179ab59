#include <gtest/gtest.h>

#include <memory>

#include "gameplay/hud/count_down_anim_view.h"
#include "host/backend/sdl_backend.h"
#include "host/input/input.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "tests/flows/main_road/game_run.h"

// What the pause's dimming covers: the game and the coin counter go dark under it, the
// 3-2-1 that hands the game back stands bright over it.
namespace {

TEST(OverlayOrder, TheCountdownStandsOverThePausesDimmingAndTheCoinCounterLiesUnderIt) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
  run.Tap();
  ASSERT_TRUE(run.WaitForScreen("GPScreenUnit"));
  run.StepSeconds(1.0f);
  run.Runtime().GetInput().Injector().PressBack();
  ASSERT_TRUE(run.WaitForScreen("PauseScreenUnit", 3.0f));
  ASSERT_TRUE(run.TapButton("ResumeButton"));
  const auto* countdown = run.Scene().FindFirstActive<CountDownAnimView>();
  ASSERT_NE(countdown, nullptr);
  ASSERT_TRUE(run.StepUntil([&] { return countdown->Text() == "3"; }, 2.0f));
  run.StepSeconds(0.3f);  // the digit at its full size
  const host::FrameImage image = run.Capture(*backend);
  const host::SceneObject* counter = run.Scene().FindObjectByName("CoinsShower", true);
  ASSERT_NE(counter, nullptr);
  // A digit of its size lights some thousands of pixels; a dimmed one none.
  EXPECT_GT(GameRun::BrightPixelsIn(image, countdown->Object()), 2000) << "the 3 is white over the dimming";
  EXPECT_EQ(GameRun::BrightPixelsIn(image, *counter), 0) << "the counter's figure is dimmed with its pill";
}

}  // namespace
