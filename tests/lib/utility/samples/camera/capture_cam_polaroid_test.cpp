#include <gtest/gtest.h>

#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/render/camera.h"
#include "host/render/mesh.h"
#include "host/render/picture_textures.h"
#include "lib/utility/samples/camera/capture_cam.h"
#include "tests/support/temp_dir.h"

namespace Kovra::Examples {
namespace {

// A program of its own: the first capture camera of a run clears the old pictures, which
// the other capture test watches for.
// The print shows the snapshot itself, cropped to its centred square.
TEST(CaptureCamPolaroidTest, ThePrintShowsTheSnapshotWithItsCrop) {
  test_support::TempDir dir;
  host::Application::SetPersistentDataPath(dir.Path());
  const int width = host::Screen::Width(), height = host::Screen::Height();
  host::Screen::SetSize(30, 20);
  {
    host::Engine engine;
    host::Camera& camera = engine.GetScene().CreateObject("camera").AddComponent<host::Camera>();
    camera.SetBackgroundColor(host::Color::Red());
    CaptureCam& cam = engine.GetScene().CreateObject("cam").AddComponent<CaptureCam>();
    host::MeshRenderer& print =
        engine.GetScene().CreateObject("print").AddComponent<host::MeshRenderer>(host::Mesh::Quad({1, 1}));
    cam.polaroidRenderer = &print;
    cam.cameraComponent = &camera;
    cam.Capture(0, "");
    EXPECT_EQ(print.Texture(), cam.PictureName());
    EXPECT_EQ(print.TextureScale(), (host::Vec2{0.33f, 0.33f * 1.5f}));
    EXPECT_EQ(print.TextureOffset(), cam.TextureOffset());
    const host::PictureTextures::Picture* shown = host::PictureTextures::Find(cam.PictureName());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 30);
    EXPECT_EQ(shown->height, 20);
    EXPECT_EQ(shown->pixels[0], (host::Color32{255, 0, 0, 255}));
    engine.GetScene().Clear();
  }
  host::Screen::SetSize(width, height);
  host::Application::SetPersistentDataPath({});
}

}  // namespace
}  // namespace Kovra::Examples
