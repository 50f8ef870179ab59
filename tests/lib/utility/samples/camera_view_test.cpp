/*
 * Checks how a view sets a camera's orthographic size and depth from the screen's aspect and a
 * timed zoom. Each test changes the screen or zoom, calls Step by hand and reads the camera. The
 * screen size is global, so the fixture saves it and puts it back.
 */
#include "lib/utility/samples/camera/camera_view.h"

#include <gtest/gtest.h>

#include "host/device/screen.h"
#include "host/render/camera.h"
#include "host/scene/scene.h"
#include "host/scene/transform.h"

namespace Kovra::Examples {
namespace {

class CameraViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = {host::Screen::Width(), host::Screen::Height()};
    // Set before the starts run; the expected depths are offsets from this -10.
    camera_.GetTransform().SetLocalPosition(host::Vec3(0, 0, -10));
    view_.thisCamera = &camera_;
    view_.size169 = 5;
    view_.size916 = 9;
    view_.z169 = 2;
    view_.z916 = 4;
    scene_.RunStarts();
  }
  void TearDown() override { host::Screen::SetSize(previous_.first, previous_.second); }
  host::Scene scene_;
  host::Camera& camera_ = scene_.CreateObject("cam").AddComponent<host::Camera>();
  CameraView& view_ = scene_.CreateObject("view").AddComponent<CameraView>();
  std::pair<int, int> previous_;
};

TEST_F(CameraViewTest, FramesByAspect) {
  struct Case {
    int width, height;
    float size, z;
  };
  // Depth is -10 + 2 = -8, then -10 + 4 = -6. The second offset is not added to the first result,
  // which would give -4.
  for (const Case& c : {Case{1920, 1080, 5, -8}, Case{1080, 1920, 9, -6}}) {
    host::Screen::SetSize(c.width, c.height);
    view_.Step(0.016f);
    EXPECT_FLOAT_EQ(camera_.OrthographicSize(), c.size) << c.width;
    EXPECT_FLOAT_EQ(camera_.GetTransform().LocalPosition().z, c.z) << c.width;
  }
}

TEST_F(CameraViewTest, ZoomRunsOnlyUnderTheConditionAndEndsAtTheTarget) {
  host::Screen::SetSize(1080, 1920);
  view_.ZoomTo(1, 0, 0.5f);
  view_.Step(0.25f);
  EXPECT_FLOAT_EQ(view_.zoom, 0);
  view_.ACertainCondition = true;
  // 30 steps of 0.02 s make 0.6 s, past the 0.5 s duration, so the zoom must stop at 1.
  for (int i = 0; i < 30; ++i) view_.Step(0.02f);
  EXPECT_FLOAT_EQ(view_.zoom, 1);
  // At full zoom the size 9 is halved and the depth offset of 4 is gone.
  EXPECT_FLOAT_EQ(camera_.OrthographicSize(), 4.5f);
  EXPECT_FLOAT_EQ(camera_.GetTransform().LocalPosition().z, -10);
}

TEST_F(CameraViewTest, ADestroyedCameraIsLetGo) {
  scene_.DestroyImmediate(camera_.Object());
  view_.Step(0.016f);
  EXPECT_FALSE(view_.thisCamera);
}

}  // namespace
}  // namespace Kovra::Examples
