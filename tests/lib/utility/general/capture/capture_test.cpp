/*
 * Checks screenshots and recorded frames through the files they leave on disk. The first fixture
 * draws a known picture into an offscreen output, lets the manager take and save it, and decodes
 * the file to compare size and colours. The second sets up a camera on a green background and
 * steps the engine, so that the recorder writes numbered images until it reaches its frame limit.
 * Both point the persistent data path into a temporary folder and reset it afterwards.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host/backend/image_encoding.h"
#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/render/camera.h"
#include "lib/utility/general/capture/capture_video_screen_shots.h"
#include "lib/utility/general/capture/screen_shots_manager.h"
#include "tests/support/temp_dir.h"

namespace Kovra::Utils::X32556 {
namespace {

// A file that cannot be opened gives an empty vector, because the stream iterator is at its end
// from the start.
std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

host::FrameImage Decode(const std::filesystem::path& path) {
  host::FrameImage image;
  std::string error;
  EXPECT_TRUE(host::DecodeImage(ReadBytes(path), image, error)) << error;
  return image;
}

class CaptureTest : public ::testing::Test {
 protected:
  CaptureTest() { host::Application::SetPersistentDataPath(dir / "data"); }
  ~CaptureTest() override {
    // The path is a static setting, so it is reset here to keep later tests away from a folder
    // that is about to be deleted.
    engine.GetScene().Clear();
    host::Application::SetPersistentDataPath({});
  }

  // Draws a red screen on a blue background into an offscreen output of that size.
  std::unique_ptr<host::SdlBackend> Screen(int width, int height) {
    host::SdlBackendOptions options;
    options.width = width;
    options.height = height;
    auto backend = host::SdlBackend::Create(options);
    host::DrawList list;
    list.Reset({static_cast<float>(width), static_cast<float>(height)}, host::Color::Blue());
    host::ShapeCommand red;
    // Only the left half is red: at width 64 the colour changes at x = 32. A mirrored or shifted
    // image would therefore show up in the pixel checks.
    red.box = {0.0f, 0.0f, width / 2.0f, static_cast<float>(height)};
    red.color = host::Color::Red();
    list.Add(red);
    backend->Draw(list);
    return backend;
  }

  // Declared before the engine so that it is destroyed after it, which keeps the folder in place
  // while the engine shuts down.
  test_support::TempDir dir;
  host::Engine engine;
};

TEST_F(CaptureTest, LastScreenshotIsSavedAsJpegInThePersistentFolder) {
  // Saving does not create this folder; the next test removes it to make a save fail.
  std::filesystem::create_directories(dir / "data");
  auto& manager = engine.GetScene().CreateObject("shots").AddComponent<ScreenShotsManager>();
  auto screen = Screen(64, 48);
  // The manager gets a plain pointer while the test keeps ownership, so the output has to live
  // through the capture.
  manager.SetScreen(screen.get());
  {
    host::LogCapture log;
    EXPECT_FALSE(manager.SaveLastScreenShot(EScreenShotFormat::PNG));  // nothing taken yet
    EXPECT_TRUE(log.Entries().empty());
  }
  manager.TakeScreenShotPostRender();
  host::LogCapture log;
  ASSERT_TRUE(manager.SaveLastScreenShot(EScreenShotFormat::JPG));
  const auto path = dir / "data" / "Game_ScreenShot.JPG";
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Screenshot saved at " + path.string()));
  EXPECT_EQ(manager.GetLastScreenShot().pathToScreenShot, path.string());
  EXPECT_EQ(manager.GetLastScreenShot().format, EScreenShotFormat::JPG);
  const auto bytes = ReadBytes(path);
  ASSERT_GE(bytes.size(), 2u);
  // FF D8 is the marker that opens a JPEG stream, so this proves the encoding and not just the
  // file extension.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  const host::FrameImage image = Decode(path);
  EXPECT_EQ(image.width, 64);
  EXPECT_EQ(image.height, 48);
  // JPEG is lossy, so the colours are compared with a threshold instead of exact values.
  EXPECT_GT(image.At(8, 24).r, 200);
  EXPECT_GT(image.At(56, 24).b, 200);

  manager.CleanLastScreenshot();
  EXPECT_FALSE(manager.GetLastScreenShot().texture);
  EXPECT_EQ(ScreenShotsManager::FormatName(static_cast<EScreenShotFormat>(7)), "7");
}

TEST_F(CaptureTest, ASmallerImageReplacesALargerFileWholeAndFailuresKeepTheRecord) {
  std::filesystem::create_directories(dir / "data");
  auto& manager = engine.GetScene().CreateObject("shots").AddComponent<ScreenShotsManager>();
  // The large image is written first so that leftover bytes would show: if the 8 x 6 save did not
  // cut the old file short, the byte comparison below would fail.
  auto large = Screen(120, 90);
  manager.SetScreen(large.get());
  manager.TakeScreenShotPostRender();
  ASSERT_TRUE(manager.SaveLastScreenShot(EScreenShotFormat::PNG));
  auto small = Screen(8, 6);
  manager.SetScreen(small.get());
  manager.TakeScreenShotPostRender();
  ASSERT_TRUE(manager.SaveLastScreenShot(EScreenShotFormat::PNG));
  std::vector<unsigned char> expected;
  std::string error;
  ASSERT_TRUE(host::EncodeImage(*manager.GetLastScreenShot().texture, {}, expected, error));
  EXPECT_EQ(ReadBytes(dir / "data" / "Game_ScreenShot.PNG"), expected);

  host::LogCapture log;
  // The folder "no" does not exist, so the write fails with exactly one error in the log.
  EXPECT_FALSE(manager.SaveScreenShot(manager.GetLastScreenShot(), EScreenShotFormat::PNG, dir / "no" / "x.png"));
  EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
  std::filesystem::remove_all(dir / "data");
  EXPECT_FALSE(manager.SaveLastScreenShot(EScreenShotFormat::JPG));
  // The failed JPG save must not touch the record, which still describes the last good PNG.
  EXPECT_EQ(manager.GetLastScreenShot().format, EScreenShotFormat::PNG);
}

}  // namespace
}  // namespace Kovra::Utils::X32556

namespace Kovra::Utils::X4523 {
namespace {

class VideoCaptureTest : public ::testing::Test {
 protected:
  VideoCaptureTest() {
    host::Application::SetPersistentDataPath(dir / "data");
    host::Screen::SetSize(64, 36);
    host::SceneObject& cameraObject = engine.GetScene().CreateObject("camera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = &cameraObject.AddComponent<host::Camera>();
    camera->SetBackgroundColor(host::Color::Green());
  }
  ~VideoCaptureTest() override {
    engine.GetScene().Clear();
    host::Application::SetPersistentDataPath({});
  }

  // The object stays inactive while the component is added and its fields are set, because the
  // recorder takes them over on activation: the first test finds maxFrames already worked out
  // before any frame has run.
  CaptureVideoScreenShots& Recorder(bool custom, float seconds, int width = 16, int height = 9) {
    host::SceneObject& object = engine.GetScene().CreateObject("recorder");
    object.SetActive(false);
    auto& recorder = object.AddComponent<CaptureVideoScreenShots>();
    recorder.doCapture = true;
    recorder.useCustomCapture = custom;
    recorder.captureTime = seconds;
    recorder.horizontalResolution = width;
    recorder.verticalResolution = height;
    recorder.screenshotCamera = camera;
    object.SetActive(true);
    return recorder;
  }

  test_support::TempDir dir;
  host::Engine engine;
  host::Camera* camera = nullptr;
};

TEST_F(VideoCaptureTest, WritesNumberedFramesAtTheFixedCaptureRate) {
  CaptureVideoScreenShots& recorder = Recorder(true, 0.4f);  // 30 x 0.4 = 12 frames
  EXPECT_EQ(recorder.maxFrames, 12);
  EXPECT_EQ(engine.CaptureFramerate(), 30);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Screenshots"));
  // Twenty steps are more than the 13 frames needed, which shows that the recorder stops by
  // itself.
  engine.StepFrames(20);
  EXPECT_FALSE(recorder.enableRecording);
  EXPECT_EQ(recorder.shotCount, 13);  // frames 0 to 12
  EXPECT_TRUE(std::filesystem::exists(dir / "Screenshots" / "shot10.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "Screenshots" / "shot12.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Screenshots" / "shot13.png"));
  // Frame numbers are written without leading zeros, so frame 1 is shot1.png.
  EXPECT_FALSE(std::filesystem::exists(dir / "Screenshots" / "shot01.png"));
  const host::FrameImage frame = Kovra::Utils::X32556::Decode(dir / "Screenshots" / "shot0.png");
  EXPECT_EQ(frame.width, 16);
  EXPECT_EQ(frame.At(3, 3).g, 255);  // the camera's background
}

TEST_F(VideoCaptureTest, WithoutCustomCaptureOnlyTheCounterRuns) {
  CaptureVideoScreenShots& recorder = Recorder(false, 0.1f);
  engine.StepFrames(10);
  // 30 x 0.1 gives a limit of 3, and the limit itself is still counted: frames 0, 1, 2 and 3 make
  // 4.
  EXPECT_EQ(recorder.shotCount, 4);
  EXPECT_FALSE(recorder.enableRecording);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "Screenshots"));
}

TEST_F(VideoCaptureTest, TheMultiplierScalesBothSidesAndACameraIsNeeded) {
  CaptureVideoScreenShots& recorder = Recorder(false, 0.0f, 1920, 1080);
  // The multiplier applies to width and height alike: 1920 x 2 = 3840 and 1080 x 2 = 2160, four
  // times the pixels.
  recorder.resolutionMultiplier = 2;
  recorder.TakeHiResShot(dir / "big.png");
  const host::FrameImage big = Kovra::Utils::X32556::Decode(dir / "big.png");
  EXPECT_EQ(big.width, 3840);
  EXPECT_EQ(big.height, 2160);
  recorder.screenshotCamera = nullptr;
  // A direct call passes the exception on to the caller, whereas the frame loop in the next test
  // logs it and continues.
  EXPECT_THROW(recorder.TakeHiResShot(dir / "none.png"), System::NullReferenceException);
}

TEST_F(VideoCaptureTest, AFrameWithoutACameraIsLoggedAndRecordingGoesOn) {
  CaptureVideoScreenShots& recorder = Recorder(true, 0.1f);  // frames 0 to 3
  // The camera is taken away only after activation, so frames 0 and 1 fail but still use up their
  // numbers. Once it is back, frames 2 and 3 are written, and shot1.png never appears.
  recorder.screenshotCamera = nullptr;
  host::LogCapture log;
  engine.StepFrames(2);
  EXPECT_EQ(recorder.shotCount, 2);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Object reference not set to an instance of an object."));
  recorder.screenshotCamera = camera;
  engine.StepFrames(5);
  EXPECT_FALSE(recorder.enableRecording);
  EXPECT_FALSE(std::filesystem::exists(dir / "Screenshots" / "shot1.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "Screenshots" / "shot3.png"));
}

}  // namespace
}  // namespace Kovra::Utils::X4523
