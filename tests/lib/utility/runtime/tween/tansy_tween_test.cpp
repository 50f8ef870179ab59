/*
 * Checks easing curves, the choice of turning direction and tweens that run on scene objects. The
 * tween tests start a tween with Play, step a host engine by hand and then read the transform or a
 * callback. Frames of 0.25 s add up exactly in binary, so the checks land on known elapsed times.
 */
#include "lib/utility/runtime/tween/tansy_tween.h"

#include <gtest/gtest.h>

#include "host/engine/engine.h"

namespace Kovra::Tweening::X5355B {
namespace {

using Ease = Easing::EaseType;

TEST(TansyEasing, EndsAndSpecialCases) {
  // The exponential curve stops just short of its end: 1 - 2^-10 is 0.99902344, so 1 is not
  // expected here.
  EXPECT_FLOAT_EQ(Easing::easeOutExpo(0, 1, 1), 0.99902344f);
  EXPECT_EQ(Easing::easeOutElastic(0, 1, 1), 1.0f);
  EXPECT_EQ(Easing::easeInElastic(3, 5, 0), 3.0f);
  EXPECT_FLOAT_EQ(Easing::spring(0, 10, 1), 10.0f);
  EXPECT_FLOAT_EQ(Easing::linear(2, 4, 2), 4.0f);
  EXPECT_FLOAT_EQ(Easing::easeOutBounce(0, 1, 1), 1.0f);
  // Starts as a real function, so the null expected for punch must have been written by the call.
  Easing::EasingFunction ease = Easing::linear;
  Easing::GetEasingFunction(Ease::punch, ease);
  EXPECT_EQ(ease, nullptr);
  Easing::GetEasingFunction(Ease::easeInOutElastic, ease);
  EXPECT_EQ(ease, &Easing::easeInOutElastic);
}

TEST(TansyTween, FixRotateDirectionTakesTheShortWay) {
  // The result may leave 0..360: from 350 to 10 it is 370, a turn of +20 instead of -340.
  EXPECT_EQ(RotateTween::FixRotateDirection(350, 10), 370);
  EXPECT_EQ(RotateTween::FixRotateDirection(10, 350), -10);
  EXPECT_EQ(RotateTween::FixRotateDirection(90, 100), 100);
}

TEST(TansyTween, MovesAfterItsDelayAndFinishesOnceItsTimeHasPassed) {
  host::Engine engine({.frameSeconds = 0.25f});
  host::SceneObject& object = engine.GetScene().CreateObject("mover");
  int completions = 0;
  auto& move = Vector3TansyTween::Play<MoveTween>(object, {4, 0, 0}, 1.0f, Ease::linear, 0.5f, false);
  move.OnTweenComplete = [&] { ++completions; };
  engine.StepFrames(2);  // the delay
  EXPECT_TRUE(move.IsRunning);
  EXPECT_EQ(object.GetTransform().Position().x, 0.0f);
  engine.StepFrames(2);
  EXPECT_FLOAT_EQ(object.GetTransform().Position().x, 2.0f);
  engine.StepFrames(2);  // 1.0 s is not past the time yet
  EXPECT_FALSE(move.IsFinished());
  EXPECT_EQ(completions, 0);
  // The tween has now run 1.25 s of its 1.0 s, so it completes, calls back once and disables
  // itself.
  engine.StepFrame();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(move.Enabled());
  EXPECT_FLOAT_EQ(object.GetTransform().Position().x, 4.0f);
}

TEST(TansyTween, ValuesAreCutAtTheTarget) {
  host::Engine engine({.frameSeconds = 0.25f});
  host::SceneObject& object = engine.GetScene().CreateObject("value");
  std::vector<float> seen;
  // This curve overshoots its end before settling, so without the cut some value would exceed 4.
  FloatTansyTween::Play<ValueToTween>(object, 2, 4, 1.0f, Ease::easeOutBack, 0, false);
  object.GetComponent<ValueToTween>()->OnValueChanged = [&](float v) { seen.push_back(v); };
  engine.StepFrames(5);
  ASSERT_FALSE(seen.empty());
  for (float v : seen) EXPECT_LE(v, 4.0f);
  EXPECT_FLOAT_EQ(seen.back(), 4.0f);

  auto& linear = object.AddComponent<ValueToTween>();
  float last = 0;
  linear.OnValueChanged = [&](float v) { last = v; };
  linear.Play(2, 4, 1.0f, Ease::linear, 0, false);
  engine.StepFrames(2);
  // Half of the 1.0 s has run: 2 + (4 - 2) * 0.5 = 3.
  EXPECT_FLOAT_EQ(last, 3.0f);
}

TEST(TansyTween, ZeroLengthTweenEndsOnItsFirstFrame) {
  host::Engine engine;
  host::SceneObject& object = engine.GetScene().CreateObject("scale");
  auto& scale = Vector3TansyTween::Play<ScaleTween>(object, {2, 2, 2}, 0.0f, Ease::linear, 0, false);
  engine.StepFrame();
  EXPECT_FALSE(scale.IsRunning);
  EXPECT_EQ(object.GetTransform().LocalScale(), (host::Vec3{2, 2, 2}));
}

}  // namespace
}  // namespace Kovra::Tweening::X5355B
