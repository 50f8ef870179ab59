/*
 * Drives a button as touch and controller input would and reads back its clicks, sprite name and
 * control state. A screen point goes through the camera as a ray against the box collider;
 * DragStart presses on a hit and DragEnd clicks or cancels. The fixture wires camera, collider and
 * sprite name before the scene runs its starts. Later tests destroy what the button refers to and
 * keep using it.
 */
#include "lib/utility/samples/button/button.h"

#include <gtest/gtest.h>

#include "host/device/screen.h"
#include "host/render/box_collider.h"
#include "host/render/camera.h"
#include "host/scene/scene.h"
#include "host/scene/transform.h"
#include "tests/lib/utility/turned_box_taps.h"

namespace Kovra::Examples::Button {
namespace {

// Replaces both click hooks with counters, so a test can tell a click from a press that was
// cancelled.
struct CountingButton : Button {
  int clicks = 0;
  int invalidClicks = 0;
  void Clicked() override { ++clicks; }
  void InvalidClicked() override { ++invalidClicks; }
};

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ten units in front of the button at the origin, so a ray through the screen centre meets the
    // box.
    camera_.GetTransform().SetPosition(host::Vec3(0, 0, -10));
    button_.cameraButton = &camera_;
    button_.colliderButton = &collider_;
    button_.buttonSpriteName = "B";
    // Runs last so that the button's start finds its references already set.
    scene_.RunStarts();
  }
  host::Vec2 Centre() const {
    return {static_cast<float>(host::Screen::Width()) / 2, static_cast<float>(host::Screen::Height()) / 2};
  }
  // Must stay the first member: the references below are initialised from it in order, and the
  // button and collider also need object_.
  host::Scene scene_;
  host::Camera& camera_ = scene_.CreateObject("camera").AddComponent<host::Camera>();
  host::SceneObject& object_ = scene_.CreateObject("button");
  CountingButton& button_ = object_.AddComponent<CountingButton>();
  host::BoxCollider& collider_ = object_.AddComponent<host::BoxCollider>();
};

TEST_F(ButtonTest, TouchesHitThroughTheCameraAndClick) {
  EXPECT_FALSE(button_.DragStart({0, 0}));  // a corner of the screen misses the box
  ASSERT_TRUE(button_.DragStart(Centre()));
  EXPECT_TRUE(button_.IsPressed());
  EXPECT_EQ(button_.lastUsedSpriteName, "B-pressed");
  EXPECT_TRUE(button_.DragEnd(Centre(), false));
  EXPECT_EQ(button_.clicks, 1);
  // No press is under way any more, so this end is refused and adds no click.
  EXPECT_FALSE(button_.DragEnd(Centre(), true));
  EXPECT_EQ(button_.clicks, 1);

  // Without the pop back a clicked button stays down and refuses new touches.
  button_.autoPopBack = false;
  ASSERT_TRUE(button_.DragStart(Centre()));
  button_.DragEnd(Centre(), false);
  EXPECT_FALSE(button_.DragStart(Centre()));  // clicked until Reset
  button_.Reset();
  EXPECT_TRUE(button_.DragStart(Centre()));

  button_.EnableInput(false);
  button_.EnableInput(false);
  button_.EnableInput(true);
  // Calls are counted rather than kept as a flag: after two disables, one enable only brings the
  // count to 0, and touches are still refused.
  EXPECT_EQ(button_.EnableInputCount(), 0);
  EXPECT_FALSE(button_.DragStart(Centre()));
}

TEST_F(ButtonTest, ATouchMustHitTheTurnedColliderWithinReach) {
  object_.GetTransform().SetRotation(test_support::TurnedBoxRotation());
  for (const test_support::TurnedBoxTap& tap : test_support::kTurnedBoxTaps) {
    // The tap is given as a world point on the plane z = 0 and projected, so the button has to
    // find its way back from screen to box.
    const host::Vec3 screen = camera_.WorldToScreenPoint({tap.world.x, tap.world.y, 0});
    EXPECT_EQ(button_.DragStart({screen.x, screen.y}), tap.hits) << tap.world.x << ", " << tap.world.y;
    // Ends as cancelled, so the next tap starts from a released button and no click is made.
    button_.DragEnd({screen.x, screen.y}, true);
  }
  // The reach counts from the camera's near plane to the face the ray enters.
  object_.GetTransform().SetRotation(host::Quat::Identity());
  // The camera is at z -10, so the box centre is 95 units away here and 105 in the miss below; the
  // reach ends between the two.
  object_.GetTransform().SetPosition(host::Vec3(0, 0, 85));
  EXPECT_TRUE(button_.DragStart(Centre()));
  button_.DragEnd(Centre(), true);
  object_.GetTransform().SetPosition(host::Vec3(0, 0, 95));
  EXPECT_FALSE(button_.DragStart(Centre()));
}

TEST_F(ButtonTest, SpriteNames) {
  struct Case {
    bool pressed, toggle, invalid, flashState;
    const char* expected;
  };
  // Pressed outranks toggle, so both together give "B-pressed"; invalid adds "-grey" after it, as
  // in "B-pressed-grey".
  const Case cases[] = {{false, true, false, false, "B-toggle"},
                        {true, true, false, false, "B-pressed"},
                        {false, false, true, true, "B-grey"},
                        {false, false, false, false, "B"},
                        {true, false, true, false, "B-pressed-grey"}};
  for (const Case& c : cases) {
    button_.SetToggle(c.toggle);
    button_.SetInvalid(c.invalid);
    button_.SetFlash(false);
    button_.Pressed(c.pressed);
    EXPECT_EQ(button_.lastUsedSpriteName, c.expected);
  }
}

TEST_F(ButtonTest, ControllerNavigationHappensOnRelease) {
  auto& right = scene_.CreateObject("right").AddComponent<Button>();
  auto& hidden = scene_.CreateObject("hidden").AddComponent<Button>();
  hidden.Object().SetActive(false);
  button_.controllerRight = &right;
  button_.controllerLeft = &hidden;
  button_.SetControllerInputActive(true);
  // A value of 1 is the stick held over: the action is taken, but control stays until the value
  // returns to 0.
  EXPECT_TRUE(button_.Action(Button::ActionType::Right, 0, 1));
  EXPECT_TRUE(button_.IsControllerInputActive());
  // The result is true although control does not move, so it cannot be read as a sign of a
  // transfer.
  EXPECT_TRUE(button_.TransferControl(&hidden));  // inactive neighbour: kept
  EXPECT_TRUE(button_.IsControllerInputActive());
  EXPECT_TRUE(button_.Action(Button::ActionType::Right, 0, 0));
  EXPECT_FALSE(button_.IsControllerInputActive());
  EXPECT_TRUE(right.IsControllerInputActive());
}

TEST_F(ButtonTest, DestroyedCameraColliderAndNeighboursAreLetGo) {
  auto& right = scene_.CreateObject("right").AddComponent<Button>();
  button_.controllerRight = &right;
  host::SceneObject& scaled = scene_.CreateObject("scaled");
  button_.scaleTarget = &scaled;
  button_.useScaling = true;
  scene_.DestroyImmediate(right.Object());
  scene_.DestroyImmediate(scaled);
  button_.SetControllerInputActive(true);
  // This would be the release that moves control, but with the neighbour gone the button keeps it.
  EXPECT_TRUE(button_.Action(Button::ActionType::Right, 0, 0));
  EXPECT_TRUE(button_.IsControllerInputActive());
  // Scaling is on and its target is destroyed; the step passes by not touching that object.
  button_.Tick(0.1f, 0.1f);

  scene_.DestroyImmediate(collider_);
  EXPECT_FALSE(button_.DragStart(Centre()));
  scene_.DestroyImmediate(camera_.Object());
  EXPECT_FALSE(button_.DragStart(Centre()));
}

}  // namespace
}  // namespace Kovra::Examples::Button
