#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/render/clip_animator.h"
#include "host/scene/scene_object.h"

namespace host {
namespace {

// Writes every animation event it gets; can be told to react to one.
class EventLog : public Component, public AnimationEventReceiver {
 public:
  void OnAnimationEvent(std::string_view operation) override {
    events.emplace_back(operation);
    if (onEvent) onEvent(operation);
  }
  std::vector<std::string> events;
  std::function<void(std::string_view)> onEvent;
};

class ClipAnimatorTest : public ::testing::Test {
 protected:
  ClipAnimatorTest() : engine(EngineOptions{.frameSeconds = 0.1f}) {
    object = &engine.GetScene().CreateObject("unit");
    log = &object->AddComponent<EventLog>();
    animator = &object->AddComponent<ClipAnimator>();
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    idle->AddEndEvent("IdleLooped");
    auto in = std::make_shared<AnimationClip>("UI_In", 0.5f);
    in->AddEvent(0.0f, "InStarted").AddEvent(0.25f, "InMiddle").AddEndEvent("OnUnitShowed");
    in->LocalMove("", {0, -100, 0}, {0, 0, 0}, 0.0f, 0.5f);
    auto out = std::make_shared<AnimationClip>("UI_Out", 0.3f);
    out->AddEndEvent("OnUnitHided");
    animator->AddState("Idle", idle).AddState("UI_In", in).AddState("UI_Out", out);
    animator->AddState("Shown", std::make_shared<AnimationClip>("Shown", 0.0f));
    animator->AddTransition({.from = "", .to = "UI_Out", .trigger = "UI_Out"});
    animator->AddTransition({.from = "UI_In", .to = "Shown", .atEnd = true});
  }

  Engine engine;
  SceneObject* object = nullptr;
  EventLog* log = nullptr;
  ClipAnimator* animator = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(ClipAnimatorTest, AClipRunsItsTracksAndEventsThenFollowsItsExit) {
  animator->Play("UI_In");
  EXPECT_EQ(object->GetTransform().LocalPosition(), (Vec3{0, -100, 0}));  // first pose at once
  engine.StepFrames(3);  // 0.3 s
  EXPECT_NEAR(object->GetTransform().LocalPosition().y, -40.0f, 1e-3f);
  EXPECT_EQ(log->events, (Events{"InStarted", "InMiddle"}));
  engine.StepFrames(3);
  EXPECT_EQ(log->events, (Events{"InStarted", "InMiddle", "OnUnitShowed"}));
  EXPECT_EQ(object->GetTransform().LocalPosition(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(animator->IsInState("Shown"));
}

TEST_F(ClipAnimatorTest, EndEventFiresOnceWhenPlayCutsTheClipShort) {
  animator->Play("UI_In");
  engine.StepFrame();  // 0.1 s: past the start event only
  animator->Play("UI_Out");
  // The mid-clip event is skipped, the end event is not.
  EXPECT_EQ(log->events, (Events{"InStarted", "OnUnitShowed"}));
  engine.StepFrames(5);
  EXPECT_EQ(log->events, (Events{"InStarted", "OnUnitShowed", "OnUnitHided"}));
}

TEST_F(ClipAnimatorTest, EndEventFiresWhenATriggerOrSwitchingOffEndsTheClip) {
  animator->Play("UI_In");
  animator->SetTrigger("UI_Out");
  engine.StepFrame();
  EXPECT_TRUE(animator->IsInState("UI_Out"));
  EXPECT_FALSE(animator->IsTriggerSet("UI_Out"));  // used up
  EXPECT_EQ(log->events, (Events{"OnUnitShowed"}));

  object->SetActive(false);
  EXPECT_EQ(log->events, (Events{"OnUnitShowed", "OnUnitHided"}));
  object->SetActive(true);  // back in the first state, nothing owed twice
  engine.StepFrames(12);
  EXPECT_EQ(log->events, (Events{"OnUnitShowed", "OnUnitHided", "IdleLooped"}));
}

// The set triggers share their storage with spare ones: resetting one in the middle must
// leave the others set, and setting again must not duplicate.
TEST_F(ClipAnimatorTest, TriggersStaySetUntilResetWhateverTheOrder) {
  for (const char* name : {"a", "a much longer trigger name", "c", "a"}) animator->SetTrigger(name);
  animator->ResetTrigger("a");
  EXPECT_FALSE(animator->IsTriggerSet("a")) << "set twice, reset once: gone";
  EXPECT_TRUE(animator->IsTriggerSet("a much longer trigger name"));
  EXPECT_TRUE(animator->IsTriggerSet("c"));
  animator->ResetTrigger("never set");
  animator->SetTrigger("d");
  animator->ResetTrigger("a much longer trigger name");
  animator->SetTrigger("a");
  for (const char* name : {"a", "c", "d"}) EXPECT_TRUE(animator->IsTriggerSet(name)) << name;
  EXPECT_FALSE(animator->IsTriggerSet("a much longer trigger name"));
  for (const char* name : {"c", "d", "a"}) animator->ResetTrigger(name);
  for (const char* name : {"a", "c", "d"}) EXPECT_FALSE(animator->IsTriggerSet(name)) << name;
}

TEST_F(ClipAnimatorTest, APlayFromAnEndEventIsNoticedAndEveryEntryEndsOnce) {
  // The hide's end event shows the unit again, as a navigator would.
  log->onEvent = [&](std::string_view op) {
    if (op == "OnUnitHided") animator->Play("UI_In");
  };
  animator->Play("UI_Out");
  animator->Play("Idle");  // cuts the hide short: its end runs, and plays UI_In
  EXPECT_TRUE(animator->IsInState("UI_In"));
  engine.StepFrames(6);
  EXPECT_EQ(log->events, (Events{"OnUnitHided", "InStarted", "InMiddle", "OnUnitShowed"}));
  EXPECT_TRUE(animator->IsInState("Shown"));
}

TEST_F(ClipAnimatorTest, ALoopingClipEndsEveryCycleButOwesNothingWhenCut) {
  engine.StepFrames(21);  // Idle is the first state: two full seconds and a bit
  EXPECT_EQ(log->events, (Events{"IdleLooped", "IdleLooped"}));
  animator->Play("UI_Out");
  EXPECT_EQ(log->events, (Events{"IdleLooped", "IdleLooped"}));
}

TEST_F(ClipAnimatorTest, AHandlerMayDestroyTheAnimatedObject) {
  animator->Play("UI_In");
  log->onEvent = [&](std::string_view op) {
    if (op == "OnUnitShowed") engine.GetScene().DestroyImmediate(*object);
  };
  animator->Play("UI_Out");  // the owed end event destroys everything mid-call
  EXPECT_EQ(engine.GetScene().FindObjectByName("unit"), nullptr);

  // The same from inside the animator's own frame, with the usual deferred destruction.
  SceneObject& other = engine.GetScene().CreateObject("other");
  auto& otherLog = other.AddComponent<EventLog>();
  auto& otherAnimator = other.AddComponent<ClipAnimator>();
  auto clip = std::make_shared<AnimationClip>("Burst", 0.1f);
  clip->AddEndEvent("First").AddEndEvent("Second");
  otherAnimator.AddState("Burst", clip);
  otherLog.onEvent = [&](std::string_view) { engine.GetScene().Destroy(other); };
  engine.StepFrames(3);
  EXPECT_EQ(engine.GetScene().FindObjectByName("other"), nullptr);
}

TEST_F(ClipAnimatorTest, BoolsDriveTransitionsAndPlayWhileOffWaitsForOn) {
  animator->AddTransition({.from = "Idle", .to = "UI_In", .boolName = "Idling", .boolValue = false});
  animator->SetBool("Idling", true);
  engine.StepFrame();
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetBool("Idling", false);
  engine.StepFrame();
  EXPECT_TRUE(animator->IsInState("UI_In"));

  animator->SetEnabled(false);
  animator->Play("UI_Out");
  EXPECT_EQ(animator->CurrentState(), "");
  animator->SetEnabled(true);
  EXPECT_TRUE(animator->IsInState("UI_Out"));
}

}  // namespace
}  // namespace host
