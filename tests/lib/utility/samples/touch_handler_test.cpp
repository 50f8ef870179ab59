/*
 * Feeds a TouchHandler on a camera object one touch at a time and reads the outcome from a shared
 * string. Each target has a box collider and a listener that appends a code per message, so a
 * gesture becomes a sequence such as "PD12Cp" in which order, repeats and silence all show. Some
 * tests also ask the handler which object is pressed, to check picking by layer mask, distance and
 * the box's turned shape.
 */
#include "lib/utility/samples/touch/touch_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/device/screen.h"
#include "host/render/box_collider.h"
#include "host/render/camera.h"
#include "host/scene/scene.h"
#include "host/scene/transform.h"
#include "tests/lib/utility/turned_box_taps.h"

namespace Kovra::Examples {
namespace {

struct Listener : host::Component, ITouchMessageReceiver {
  std::string* log = nullptr;
  void OnPress(bool down) override { *log += down ? "P" : "p"; }
  // The cast truncates, so the log holds whole ten-thousandths of delta.x: 0.00122 becomes "D12".
  void OnDrag(host::Vec2 delta) override { *log += "D" + std::to_string(static_cast<int>(delta.x * 10000)); }
  void OnClick() override { *log += "C"; }
};

class TouchHandlerTest : public ::testing::Test {
 protected:
  // The drag sizes are read back from float pixel positions, whose precision depends on
  // the screen size: the test fixes it and gives back whatever it found.
  void SetUp() override {
    host::Screen::SetSize(host::Screen::kReferenceWidth, host::Screen::kReferenceHeight);
    cameraObject_.GetTransform().SetPosition(host::Vec3(0, 0, -10));
  }
  void TearDown() override { host::Screen::SetSize(previousWidth_, previousHeight_); }
  host::SceneObject& Target(const std::string& name, host::Vec3 at, int layer = 0) {
    host::SceneObject& object = scene_.CreateObject(name);
    object.GetTransform().SetPosition(at);
    object.SetLayer(layer);
    object.AddComponent<host::BoxCollider>();
    object.AddComponent<Listener>().log = &log_;
    return object;
  }
  void Touch(host::FingerPhase phase, host::Vec2 at) {
    const host::Touch touch{0, at, {}, phase};
    handler_.Step(std::span<const host::Touch>(&touch, 1));
  }
  host::Vec2 Centre() const {
    return {static_cast<float>(host::Screen::Width()) / 2, static_cast<float>(host::Screen::Height()) / 2};
  }
  // Members initialise in declaration order: the sizes are read before SetUp changes them, and
  // scene_ must precede cameraObject_ and handler_, whose initialisers create objects and
  // components in it.
  const int previousWidth_ = host::Screen::Width();
  const int previousHeight_ = host::Screen::Height();
  host::Scene scene_;
  host::SceneObject& cameraObject_ = [this]() -> host::SceneObject& {
    host::SceneObject& o = scene_.CreateObject("cam");
    o.AddComponent<host::Camera>();
    return o;
  }();
  TouchHandler& handler_ = cameraObject_.AddComponent<TouchHandler>();
  std::string log_;
};

TEST_F(TouchHandlerTest, PressClickReleaseAndDragThreshold) {
  Target("box", host::Vec3(0, 0, 0));
  Touch(host::FingerPhase::Began, Centre());
  host::Vec2 p = Centre();
  p.x += 0.0006f;
  Touch(host::FingerPhase::Moved, p);
  p.x += 0.0006f;
  Touch(host::FingerPhase::Moved, p);
  Touch(host::FingerPhase::Ended, p);
  // The first 0.0006 step logs nothing and the second logs 12, not 6: movement under the drag
  // threshold is kept and counted from the press. The click comes before the release message.
  EXPECT_EQ(log_, "PD12Cp");
}

TEST_F(TouchHandlerTest, NoClickElsewhereAndNothingOutsideMaskOrReach) {
  Target("box", host::Vec3(0, 0, 0));
  Touch(host::FingerPhase::Began, Centre());
  Touch(host::FingerPhase::Ended, {0, 0});
  EXPECT_EQ(log_, "Pp");

  log_.clear();
  // Bit 3 admits layer 3 alone, while the target is on layer 0. The 5-pixel move below is far past
  // the drag threshold, so the empty log shows that drags need a press.
  handler_.eventReceiverMask = 1u << 3;
  Touch(host::FingerPhase::Began, Centre());
  Touch(host::FingerPhase::Moved, {Centre().x + 5, Centre().y});
  Touch(host::FingerPhase::Ended, Centre());
  EXPECT_EQ(log_, "");
  EXPECT_EQ(handler_.Pressed(), nullptr);
}

TEST_F(TouchHandlerTest, ObjectsBeyondReachAreNeverPressed) {
  // About 410 units from the camera at z -10, yet still at the screen's centre, so distance alone
  // rules it out.
  Target("far", host::Vec3(0, 0, 400));
  Touch(host::FingerPhase::Began, Centre());
  EXPECT_EQ(handler_.Pressed(), nullptr);
  EXPECT_EQ(log_, "");
}

TEST_F(TouchHandlerTest, PressesATurnedBoxByItsShape) {
  host::SceneObject& box = Target("box", host::Vec3(0, 0, 0));
  box.GetTransform().SetRotation(test_support::TurnedBoxRotation());
  const host::Camera& camera = *cameraObject_.GetComponent<host::Camera>();
  // The diamond reaches sqrt(0.5), about 0.707, along each axis, so a tap hits while |x| + |y|
  // stays within that: (0.3, 0.3) gives 0.6 and hits, (-0.65, 0.1) gives 0.75 and misses although
  // it lies inside the bounds.
  for (const test_support::TurnedBoxTap& tap : test_support::kTurnedBoxTaps) {
    const host::Vec3 screen = camera.WorldToScreenPoint({tap.world.x, tap.world.y, 0});
    Touch(host::FingerPhase::Began, {screen.x, screen.y});
    EXPECT_EQ(handler_.Pressed(), tap.hits ? &box : nullptr) << tap.world.x << ", " << tap.world.y;
    Touch(host::FingerPhase::Ended, {screen.x, screen.y});
  }
}

// Turned about the vertical, the box's near faces slant away from the camera: the point
// hit lies on them, deeper than the front of the box's bounds.
TEST_F(TouchHandlerTest, TheWorldPointIsWhereTheRayMeetsTheTurnedFace) {
  host::SceneObject& box = Target("box", host::Vec3(0, 0, 0));
  box.GetTransform().SetRotation(host::Quat::Euler(0, 45, 0));
  const host::Vec3 screen = cameraObject_.GetComponent<host::Camera>()->WorldToScreenPoint({0.3f, 0, 0});
  Touch(host::FingerPhase::Began, {screen.x, screen.y});
  // worldPos is static and may hold an earlier touch's point, so the test stops here if the box
  // was not pressed.
  ASSERT_EQ(handler_.Pressed(), &box);
  EXPECT_NEAR(TouchHandler::worldPos.x, 0.3f, 1e-4f);
  // The near edge is at z -0.707 and the face recedes as fast as x grows, so x 0.3 gives z -0.407.
  // That x is still 0.3 at this depth relies on rays parallel to the view axis.
  EXPECT_NEAR(TouchHandler::worldPos.z, 0.3f - std::sqrt(0.5f), 1e-4f);
  Touch(host::FingerPhase::Ended, {screen.x, screen.y});
}

TEST_F(TouchHandlerTest, ADestroyedCameraPressesNothing) {
  Target("box", host::Vec3(0, 0, 0));
  scene_.DestroyImmediate(*cameraObject_.GetComponent<host::Camera>());
  Touch(host::FingerPhase::Began, Centre());
  Touch(host::FingerPhase::Ended, Centre());
  EXPECT_EQ(log_, "");
}

}  // namespace
}  // namespace Kovra::Examples
