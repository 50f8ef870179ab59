#include <memory>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/render/clip_animator.h"

namespace host {
namespace {

// Records the animation events it is given.
class Ends : public Component, public AnimationEventReceiver {
 public:
  void OnAnimationEvent(std::string_view) override { ++count; }
  int count = 0;
};

// Sampling puts the current state at a fraction of its clip and applies the pose at once,
// without delivering the clip's events.
TEST(ClipAnimatorSample, AppliesThePoseAtAFractionWithoutEvents) {
  Engine engine;
  SceneObject& object = engine.GetScene().CreateObject("unit");
  auto& ends = object.AddComponent<Ends>();
  auto& animator = object.AddComponent<ClipAnimator>();
  auto clip = std::make_shared<AnimationClip>("Slide", 2.0f);
  clip->LocalMove("", {0, 0, 0}, {10, 0, 0}, 0.0f, 2.0f);
  clip->AddEndEvent("Ended");
  animator.AddState("Slide", clip);
  animator.Play("Slide");
  const int endsBefore = ends.count;
  animator.Sample(0.25f);
  EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 2.5f);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
  animator.Sample(1.0f);
  EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 10.0f);
  EXPECT_EQ(ends.count, endsBefore);

  ClipAnimator& idle = engine.GetScene().CreateObject("idle").AddComponent<ClipAnimator>();
  idle.Sample(0.5f);  // no state playing: nothing to sample
  EXPECT_EQ(idle.CurrentState(), "");
}

// Every state's pose can be applied at a fraction without entering it; stopping leaves the
// state playing and still ends it.
TEST(ClipAnimatorSample, SamplesEveryStateAndStops) {
  Engine engine;
  SceneObject& object = engine.GetScene().CreateObject("unit");
  SceneObject& child = engine.GetScene().CreateObject("child", &object);
  auto& ends = object.AddComponent<Ends>();
  auto& animator = object.AddComponent<ClipAnimator>();
  auto slide = std::make_shared<AnimationClip>("Slide", 2.0f);
  slide->LocalMove("", {0, 0, 0}, {10, 0, 0}, 0.0f, 2.0f);
  slide->AddEndEvent("Ended");
  auto lift = std::make_shared<AnimationClip>("Lift", 1.0f);
  lift->LocalMove("child", {0, 0, 0}, {0, 4, 0}, 0.0f, 1.0f);
  animator.AddState("Slide", slide).AddState("Lift", lift);
  animator.Play("Slide");
  animator.Sample(0.5f);

  animator.SampleStates(1.0f);
  EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().y, 4.0f);
  EXPECT_EQ(animator.CurrentState(), "Slide");
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);

  const int endsBefore = ends.count;
  animator.Stop();
  EXPECT_EQ(animator.CurrentState(), "");
  EXPECT_EQ(ends.count, endsBefore + 1);
  engine.StepFrame();
  EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 10.0f);
  animator.Play("Lift");
  EXPECT_EQ(animator.CurrentState(), "Lift");
  EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().y, 0.0f);
}

}  // namespace
}  // namespace host
