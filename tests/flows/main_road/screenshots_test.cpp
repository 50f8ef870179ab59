/*
 * Captures home, play and lose from one run through an offscreen back end and compares the pixels.
 * Each frame must hold more than eight colours, and each pair must differ in more than one pixel
 * in a hundred.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/scene/game_scene.h"
#include "host/backend/sdl_backend.h"
#include "host/render/draw_list_collector.h"
#include "tests/flows/main_road/game_run.h"

namespace {

size_t DistinctColours(const host::FrameImage& image) {
  std::set<uint32_t> colours;
  for (const host::Color32& pixel : image.pixels) {
    // Four channels make one key, so (1, 2, 3, 4) becomes 0x01020304; pixels that differ in alpha
    // alone count as two colours.
    colours.insert(uint32_t{pixel.r} << 24 | uint32_t{pixel.g} << 16 | uint32_t{pixel.b} << 8 | pixel.a);
  }
  return colours.size();
}

// The share of pixels that differ between two frames of the same size.
double DifferentShare(const host::FrameImage& a, const host::FrameImage& b) {
  // Frames that can't be compared pixel by pixel count as wholly different, which also keeps the
  // division below from meeting zero.
  if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1.0;
  size_t different = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    const host::Color32 p = a.pixels[i], q = b.pixels[i];
    // Alpha is left out here: 3 changed pixels in 200 give 0.015, enough for the 0.01 limit below.
    different += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
  }
  return static_cast<double>(different) / static_cast<double>(a.pixels.size());
}

TEST(MainRoadScreens, HomePlayAndLoseEachDrawTheirOwnPicture) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
  const host::FrameImage home = run.Capture(*backend);

  run.Tap();
  ASSERT_TRUE(run.WaitForScreen("GPScreenUnit"));
  run.StepSeconds(1.5f);
  const host::FrameImage play = run.Capture(*backend);

  ASSERT_TRUE(run.WaitForRetry());
  const host::FrameImage lose = run.Capture(*backend);

  for (const host::FrameImage* image : {&home, &play, &lose}) {
    EXPECT_GT(DistinctColours(*image), 8u) << "a frame with a picture on it, not one flat colour";
  }
  EXPECT_GT(DifferentShare(home, play), 0.01);
  EXPECT_GT(DifferentShare(play, lose), 0.01);
  EXPECT_GT(DifferentShare(home, lose), 0.01);
}

}  // namespace
