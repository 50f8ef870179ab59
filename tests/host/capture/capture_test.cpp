/*
 * Checks how a captured frame is handed out and how a picture is written as JPEG. Requests queue
 * up as callbacks; a serve call reads the frame once through the reader it is given and answers
 * those waiting with one shared picture. A failed read or an abandon answers them with null
 * instead. The JPEG tests write a solid picture, then read it back through SDL_image and as raw
 * bytes.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>
#include <vector>

#include "host/capture/frame_capture.h"
#include "host/backend/image_file.h"
#include "tests/support/temp_dir.h"

namespace {

host::FrameImage Solid(int width, int height, host::Color32 colour) {
  host::FrameImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
  return image;
}

TEST(FrameCaptureTest, EveryRequestIsAnsweredOnceAndLaterOnesWaitForTheNextFrame) {
  host::FrameCapture capture;
  std::vector<int> answers;
  std::shared_ptr<const host::Texture> first;
  int reads = 0;
  // Counting the reads shows that a serve with an empty queue does not touch the frame at all.
  const auto reader = [&reads](host::FrameImage& image) {
    ++reads;
    image = Solid(4, 2, {1, 2, 3, 255});
    return true;
  };
  capture.Request([&](std::shared_ptr<const host::Texture> frame) {
    answers.push_back(1);
    first = frame;
    // Asked while being answered: waits for the next frame.
    capture.Request([&](std::shared_ptr<const host::Texture>) { answers.push_back(3); });
  });
  capture.Request([&](std::shared_ptr<const host::Texture> frame) {
    answers.push_back(2);
    EXPECT_EQ(frame, first) << "one read serves every request of the frame";
  });
  // Answers 1 and 2 run here. The request for 3 is made inside answer 1 and stays pending, so the
  // next serve has to read a second time.
  capture.Serve(reader);
  EXPECT_EQ(answers, (std::vector<int>{1, 2}));
  EXPECT_EQ(reads, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Width(), 4);
  EXPECT_EQ(first->Height(), 2);
  EXPECT_TRUE(capture.HasRequests());
  capture.Serve(reader);
  EXPECT_EQ(answers, (std::vector<int>{1, 2, 3}));
  capture.Serve(reader);
  EXPECT_EQ(reads, 2) << "nothing waiting, nothing read";
}

TEST(FrameCaptureTest, UnreadableFrameOrAbandonAnswersWithNothing) {
  host::FrameCapture capture;
  int nothing = 0;
  // A null frame adds one, so a total of 2 means both requests were answered: this one by the
  // failed read, the next by the abandon.
  capture.Request([&](std::shared_ptr<const host::Texture> frame) { nothing += frame == nullptr; });
  capture.Serve([](host::FrameImage&) { return false; });
  capture.Request([&](std::shared_ptr<const host::Texture> frame) { nothing += frame == nullptr; });
  capture.Abandon();
  EXPECT_EQ(nothing, 2);
  EXPECT_FALSE(capture.HasRequests());
}

TEST(JpegFileTest, WritesAJpegThatDecodesToThePicture) {
  test_support::TempDir dir;
  const auto file = dir.Path() / "nested" / "shot.png";  // the extension does not decide the format
  ASSERT_TRUE(host::SaveJpeg(Solid(32, 16, {200, 40, 40, 255}), file, 90));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 32);
  EXPECT_EQ(loaded->h, 16);
  // This format stores red, green, blue and alpha in that byte order on any machine, so indexes 0
  // to 2 below are the colour channels.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  // Goes 8 rows down by the pitch, since rows may be padded beyond 32 * 4 bytes, then 16 pixels of
  // 4 bytes across, to the middle of the picture.
  const auto* pixel = static_cast<const uint8_t*>(rgba->pixels) + 8 * rgba->pitch + 16 * 4;
  // JPEG is lossy, so the channels are compared with a tolerance of 8.
  EXPECT_NEAR(pixel[0], 200, 8);
  EXPECT_NEAR(pixel[1], 40, 8);
  EXPECT_NEAR(pixel[2], 40, 8);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  // JPEG files start with the SOI marker.
  FILE* raw = std::fopen(file.string().c_str(), "rb");
  ASSERT_NE(raw, nullptr);
  unsigned char head[2] = {};
  EXPECT_EQ(std::fread(head, 1, 2, raw), 2u);
  std::fclose(raw);
  EXPECT_EQ(head[0], 0xFF);
  EXPECT_EQ(head[1], 0xD8);
}

TEST(JpegFileTest, EmptyImageIsRefused) {
  test_support::TempDir dir;
  EXPECT_FALSE(host::SaveJpeg(host::FrameImage{}, dir.Path() / "none.jpg"));
}

}  // namespace
