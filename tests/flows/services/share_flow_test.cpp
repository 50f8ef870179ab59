#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "app/scene/game_scene.h"
#include "host/backend/sdl_backend.h"
#include "host/capture/frame_capture.h"
#include "platform/native/native_sharing.h"
#include "services/share/screenshot_makerr.h"
#include "tests/flows/main_road/game_run.h"
#include "navigation/models/tutorial_model.h"

namespace {

// The photo of a loss is taken at the end of a frame a moment after the loss, and the
// lose panel's share button writes it to the outbox as an image a viewer can open.
TEST(ShareFlowTest, ScorePhotoOfTheLossIsSharedAsAnImage) {
  auto backend = host::SdlBackend::Create({});
  if (!backend) GTEST_SKIP() << "no offscreen renderer";
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
  TutorialModel::me()->Deactivate();
  run.Tap();
  ASSERT_TRUE(run.WaitForScreen("GPScreenUnit"));
  ASSERT_TRUE(run.StepUntil([] { return !app::ReadGameSummary().lastGameEnd.empty(); }, 15.0f));
  // The run loop serves captures after drawing; here the test draws.
  ASSERT_TRUE(run.StepUntil([] { return host::FrameCapture::Shared().HasRequests(); }, 2.0f));
  const host::FrameImage frame = run.Capture(*backend);
  host::FrameCapture::Shared().Serve([&frame](host::FrameImage& image) {
    image = frame;
    return true;
  });
  ASSERT_NE(GamePhotographer::me()->LastTakenPhoto(), nullptr);
  ASSERT_TRUE(run.WaitForRetry());
  ASSERT_TRUE(run.TapButton("ShareScoreButton"));
  run.StepSeconds(0.6f);
  EXPECT_EQ(app::ReadGameSummary().sharesWritten, 1);

  const std::filesystem::path outbox = run.DataDirectory() / "outbox";
  ASSERT_TRUE(std::filesystem::exists(outbox));
  std::filesystem::path image;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(outbox)) {
    if (entry.path().filename() == "Vemto_Score.jpg") image = entry.path();
  }
  ASSERT_FALSE(image.empty()) << "the photo is in the outbox";
  SDL_Surface* decoded = IMG_Load(image.string().c_str());
  ASSERT_NE(decoded, nullptr) << IMG_GetError();
  EXPECT_EQ(decoded->w, frame.width);
  EXPECT_EQ(decoded->h, frame.height);
  SDL_FreeSurface(decoded);
}

}  // namespace
