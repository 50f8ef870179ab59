/*
 * Exercises the object, animation, pool and coroutine helpers in a headless scene and asserts on
 * the state they leave behind. Make creates objects in the fixture's own harness, so a test starts
 * from a fresh scene. Some effects show as soon as a call returns, while deferred destruction and
 * running coroutines need harness_.Step to advance frames first. Tag carries no data and is the
 * component type used to instantiate the templated helpers.
 */
#include "lib/utility/samples/gameobjectpool/game_object_utils.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/render/clip_animator.h"
#include "host/schedule/routine_runner.h"
#include "lib/utility/runtime/components/object_templates.h"
#include "lib/utility/samples/gameobjectpool/game_object_pool.h"
#include "lib/utility/samples/gameobjectpool/mono_behaviour.h"
#include "tests/support/headless_harness.h"

namespace Kovra::Examples::x3278 {
namespace {

struct Tag : host::Component {
  static const char* ShortTypeName() { return "Tag"; }
};

class GameObjectUtilsTest : public ::testing::Test {
 protected:
  host::SceneObject& Make(const char* name, host::SceneObject* parent = nullptr) {
    return harness_.Scene().CreateObject(name, parent);
  }
  test_support::HeadlessHarness harness_;
};

TEST_F(GameObjectUtilsTest, ComponentFormsActOnTheirObjectAndPassOverTheDead) {
  host::SceneObject& parent = Make("parent");
  Make("a", &parent);
  Make("b", &parent);
  Tag& onParent = parent.AddComponent<Tag>();
  Tag& onOther = Make("other").AddComponent<Tag>();
  Tag& doomed = Make("doomed").AddComponent<Tag>();
  harness_.Scene().Destroy(doomed.Object());

  // One live, one destroyed and one null entry share the list. Destroy is deferred, so the doomed
  // object can still be read in this frame, and its flag staying true shows that the call passed
  // it over.
  const std::vector<Tag*> tags{&onOther, &doomed, nullptr};
  GameObjectUtils::SetAllActive(false, &tags);
  EXPECT_FALSE(onOther.Object().ActiveSelf());
  EXPECT_TRUE(doomed.Object().ActiveSelf());
  GameObjectUtils::SetAllActive<Tag>(true, nullptr);
  GameObjectUtils::SetActiveIfExists(&onOther, true);
  EXPECT_TRUE(onOther.Object().ActiveSelf());

  GameObjectUtils::DestroyChildren(&onParent, true);
  EXPECT_EQ(parent.ChildCount(), 0u);  // detached at once, destroyed at the frame's end
  GameObjectUtils::DestroyChildren(static_cast<Tag*>(nullptr));
  // Fetched before the step because onOther refers to the component, which is gone afterwards; the
  // object itself outlives it.
  host::SceneObject& other = onOther.Object();
  GameObjectUtils::Destroy(&onOther);
  harness_.Step();
  EXPECT_EQ(other.GetComponent<Tag>(), nullptr);
}

TEST_F(GameObjectUtilsTest, FindAndPlayAnimationAddsTheClipOnce) {
  host::SceneObject& root = Make("root");
  auto& animator = Make("body", &root).AddComponent<host::ClipAnimator>();
  auto wave = std::make_shared<host::AnimationClip>("Wave", 1.0f);
  GameObjectUtils::FindAndPlayAnimation(root, wave);
  GameObjectUtils::FindAndPlayAnimation(root, wave);
  EXPECT_EQ(animator.CurrentState(), "Wave");
  EXPECT_TRUE(animator.HasState("Wave"));
  GameObjectUtils::FindAndPlayAnimation(Make("bare"), wave);  // no animator: nothing
}

TEST_F(GameObjectUtilsTest, PoolFormsOfParticleAndComponentLookups) {
  // Gives copies made under the name Spark their own Tag, for the component lookups below to
  // return. The registry is reached through static calls, so the entry is removed again at the end
  // of the test.
  Utils::G7782::ObjectTemplates::Register("Spark", [](host::SceneObject& copy) { copy.AddComponent<Tag>(); });
  host::SceneObject& spark = Make("Spark");
  Tag& sparkTag = spark.AddComponent<Tag>();
  auto& pool = Make("pool").AddComponent<GameObjectPool>();
  host::SceneObject& parent = Make("parent");
  parent.GetTransform().SetPosition({1, 0, 0});

  PooledParticle* atPlace = pool.TryGetParticle(&spark, host::Vec3{0, 2, 0}, host::Quat::Identity());
  ASSERT_NE(atPlace, nullptr);
  EXPECT_EQ(atPlace->Object().GetTransform().Position(), (host::Vec3{0, 2, 0}));
  // With the last argument true the position is relative to the parent: (1,0,0) plus (0,3,0) gives
  // (1,3,0).
  PooledParticle* local = pool.TryGetParticle(&spark, &parent, host::Vec3{0, 3, 0}, host::Quat::Identity(), true);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->Object().GetTransform().Position(), (host::Vec3{1, 3, 0}));

  // Without that flag the position is taken in world space even under a parent, so x stays 5
  // instead of becoming 6.
  Tag* placed = pool.TryGetC(&sparkTag, host::Vec3{5, 0, 0}, host::Quat::Identity(), &parent);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Object().Parent(), &parent);
  EXPECT_EQ(placed->Object().GetTransform().Position(), (host::Vec3{5, 0, 0}));
  EXPECT_NE(pool.TryGetC(&sparkTag, &parent, host::Vec3{0, 1, 0}, host::Quat::Identity(), true), nullptr);
  EXPECT_EQ(pool.TryGetC(static_cast<Tag*>(nullptr), host::Vec3{}, host::Quat::Identity()), nullptr);
  Utils::G7782::ObjectTemplates::Unregister("Spark");
}

// Adds one to n at each resumption and never finishes by itself. The coroutine keeps a reference,
// so the counter must outlive it; the test below stops every routine before its locals go out of
// scope.
Utils::X5355::Enumerator Count(int& n) {
  for (;;) {
    ++n;
    co_yield nullptr;
  }
}

TEST_F(GameObjectUtilsTest, PersistentRunnerStopsTasksByHandleRoutineOrAll) {
  auto& runner = Make("runner").AddComponent<PersistentTaskRunner>();
  EXPECT_TRUE(runner.Object().IsPersistent());
  int a = 0, b = 0, c = 0;
  const host::RoutineHandle first = runner.StartCoroutine(std::make_shared<Utils::X5355::Enumerator>(Count(a)));
  const Utils::X5355::RoutinePtr second = std::make_shared<Utils::X5355::Enumerator>(Count(b));
  runner.StartCoroutine(second);
  runner.StartCoroutine(std::make_shared<Utils::X5355::Enumerator>(Count(c)));
  harness_.Step(2);
  runner.StopCoroutine(first);
  runner.StopCoroutine(second);
  // Taken after the stops, so a and b must match these counts exactly two frames later, while c,
  // still running, must have grown.
  const int aStopped = a, bStopped = b, cBefore = c;
  harness_.Step(2);
  EXPECT_EQ(a, aStopped);
  EXPECT_EQ(b, bStopped);
  EXPECT_GT(c, cBefore);
  // Another runner's handle stops nothing of that runner's.
  auto& other = Make("other").AddComponent<PersistentTaskRunner>();
  int d = 0;
  const host::RoutineHandle theirs = other.StartCoroutine(std::make_shared<Utils::X5355::Enumerator>(Count(d)));
  runner.StopCoroutine(theirs);
  const int dBefore = d;
  harness_.Step(2);
  EXPECT_GT(d, dBefore);
  other.StopCoroutine(theirs);
  const int dStopped = d;
  harness_.Step(2);
  EXPECT_EQ(d, dStopped);
  runner.StopAllCoroutines();
  const int cStopped = c;
  harness_.Step(2);
  EXPECT_EQ(c, cStopped);
  EXPECT_EQ(host::RoutineRunner::Current().StopAllRoutines(runner), 0);
}

}  // namespace
}  // namespace Kovra::Examples::x3278
