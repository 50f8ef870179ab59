/*
 * Checks that a CommonButtonView resets its face when a transition step tells it to. The steps are
 * raised by hand on Juliet's transition event, so no screen changes and no frames are needed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/render/animation_clip.h"
#include "host/render/clip_animator.h"
#include "tests/ui/screen_fixture.h"
#include "navigation/juliet.h"
#include "navigation/units/common_button_view.h"

namespace {

using CommonButtonTest = SceneNavigatorTest;

// A button left pressed returns to its idle look at the in-between step of the next screen
// change, face animation and face position alike, once it has been enabled a second time.
TEST_F(CommonButtonTest, AButtonReturnsToIdleAtTheInBetweenStep) {
  host::SceneObject& object = engine.GetScene().CreateObject("Button");
  host::SceneObject& face = engine.GetScene().CreateObject("Face", &object);
  auto& animator = object.AddComponent<host::ClipAnimator>();
  animator.AddState("Pressed", std::make_shared<host::AnimationClip>("Pressed", 0.2f, true))
      .AddState("CommonIdle", std::make_shared<host::AnimationClip>("CommonIdle", 0.2f, true));
  // Added after the animator and the child, since the view must already have found both by the
  // checks that follow.
  auto& button = object.AddComponent<CommonButtonView>();
  ASSERT_EQ(button.myAnimtr, &animator);
  ASSERT_EQ(button.firstChild, &face);
  const Transit inBetween(IDUI::M::S1Home, IDUI::M::S4Lose, Transit::State::S5_InBetween);

  animator.Play("Pressed");
  // Only the height is put back on a reset: from (4, -20, 2) the face goes to (4, 0, 2), so a
  // sideways or depth offset survives.
  face.GetTransform().SetLocalPosition({4, -20, 2});
  Juliet::TransitionEvent().Raise(inBetween);
  EXPECT_TRUE(animator.IsInState("Pressed")) << "the first enabling is skipped";

  // Off and on again makes the second enabling, from which the view reacts to transitions.
  object.SetActive(false);
  object.SetActive(true);
  Juliet::TransitionEvent().Raise(Transit(IDUI::M::S1Home, IDUI::M::S4Lose, Transit::State::S8_NextWillBeShown));
  EXPECT_TRUE(animator.IsInState("Pressed")) << "only the in-between step resets";
  Juliet::TransitionEvent().Raise(inBetween);
  EXPECT_TRUE(animator.IsInState("CommonIdle"));
  const host::Vec3 position = face.GetTransform().LocalPosition();
  EXPECT_EQ(position.x, 4);
  EXPECT_EQ(position.y, 0);
  EXPECT_EQ(position.z, 2);
}

}  // namespace
