/*
 * Checks a capture camera against real files in a temporary data folder. The fixture plants old
 * files, and adding the first CaptureCam clears the matching ones; Capture then takes a snapshot
 * that WriteCapture stores as a picture, which is decoded again to check its size and colour. Data
 * path and screen size are global and are restored afterwards.
 */
#include "lib/utility/samples/camera/capture_cam.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/backend/image_encoding.h"
#include "tests/support/temp_dir.h"

namespace Kovra::Examples {
namespace {

// A missing file reads as no bytes and is reported as a failed decode; the size checks of the
// caller then fail as well.
host::FrameImage Decode(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  host::FrameImage image;
  std::string error;
  EXPECT_TRUE(host::DecodeImage(bytes, image, error)) << error;
  return image;
}

class CaptureCamTest : public ::testing::Test {
 protected:
  CaptureCamTest() {
    host::Application::SetPersistentDataPath(dir.Path());
    std::filesystem::create_directories(CaptureCam::PicturesFolder());
    // Each stream is a temporary that closes at once, so the files are on disk before any capture
    // camera exists.
    for (const char* name : {"old.png", "keep.PNG", "keep.txt"}) std::ofstream(CaptureCam::PicturesFolder() / name) << "x";
    std::ofstream(dir / "outside.png") << "x";
    host::SceneObject& cameraObject = engine.GetScene().CreateObject("camera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = &cameraObject.AddComponent<host::Camera>();
    camera->SetBackgroundColor(host::Color::Blue());
  }
  ~CaptureCamTest() override {
    // Components go first, while the data path still points to the temporary folder.
    engine.GetScene().Clear();
    host::Application::SetPersistentDataPath(previousDataPath);
    host::Screen::SetSize(previousScreen.first, previousScreen.second);
  }
  // The tests change both; the ones after them in the same program read them as they were.
  const std::pair<int, int> previousScreen{host::Screen::Width(), host::Screen::Height()};
  // Initialised before the constructor body replaces the path, so it holds the earlier value.
  const std::filesystem::path previousDataPath = host::Application::PersistentDataPath();
  test_support::TempDir dir;
  host::Engine engine;
  host::Camera* camera = nullptr;
};

TEST_F(CaptureCamTest, OldPicturesGoOnceAndTheSnapshotIsWrittenUnderItsOwnName) {
  // Set before the capture, since the snapshot takes its size from the screen.
  host::Screen::SetSize(32, 18);
  CaptureCam& cam = engine.GetScene().CreateObject("cam").AddComponent<CaptureCam>();
  // Only the pictures of its own folder, only ".png" exactly.
  EXPECT_FALSE(std::filesystem::exists(CaptureCam::PicturesFolder() / "old.png"));
  EXPECT_TRUE(std::filesystem::exists(CaptureCam::PicturesFolder() / "keep.PNG"));
  EXPECT_TRUE(std::filesystem::exists(CaptureCam::PicturesFolder() / "keep.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir / "outside.png"));

  cam.WriteCapture("first");  // no snapshot yet
  EXPECT_FALSE(std::filesystem::exists(CaptureCam::PicturesFolder() / CaptureCam::kFileName));
  cam.cameraComponent = camera;
  cam.Capture(3, "10");
  EXPECT_FALSE(camera->Enabled());
  EXPECT_EQ(cam.GetTransform().LocalRotation(), host::Quat::Identity());
  // The crop is square in pixels: 0.33 * 32 is 10.56 wide, and 0.5867 * 18 is 10.56 high.
  EXPECT_NEAR(cam.TextureScale().y, 0.33f * 32 / 18, 1e-5f);
  // Centres the crop: (1 - 0.33) / 2 = 0.335.
  EXPECT_NEAR(cam.TextureOffset().x, 0.335f, 1e-5f);
  // The argument does not choose the file: the picture lands under kFileName, and nothing appears
  // outside the folder.
  cam.WriteCapture("../elsewhere.png");
  const host::FrameImage picture = Decode(CaptureCam::PicturesFolder() / CaptureCam::kFileName);
  EXPECT_EQ(picture.width, 32);
  EXPECT_EQ(picture.height, 18);
  EXPECT_EQ(picture.At(4, 4).b, 255);  // the camera's background
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.png"));

  // In portrait the longer side is the height, so the stretched factor moves from y to x.
  host::Screen::SetSize(18, 32);
  cam.Capture(0, "");
  EXPECT_NEAR(cam.TextureScale().x, 0.33f * 32 / 18, 1e-5f);
  EXPECT_NEAR(cam.TextureScale().y, 0.33f, 1e-6f);
}

}  // namespace
}  // namespace Kovra::Examples
