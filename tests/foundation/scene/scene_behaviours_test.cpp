/*
 * Checks the small scene helpers: the object pool, child clean-up, delayed activation, the
 * position locker, curve smoothing and the declared wait animations. The fixture supplies an
 * engine, a parent for pooled copies and a journal in which spawn hooks leave a "+" and despawn
 * hooks a "-". Ordinary destruction takes effect in a frame, so tests step the engine before they
 * count children. DestroyImmediate acts at once, which one test uses to remove a component in the
 * middle of its work.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "foundation/scene/behaviours.h"
#include "foundation/scene/gpool.h"
#include "foundation/waller/pg_waller_initer.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/transform.h"

namespace {

using Morvane::Library::GPool;

// The journal pointer has to be set before the first spawn, since both hooks write through it
// unchecked.
struct Circle : host::Component, Morvane::Library::IPoolable {
  std::string* journal = nullptr;
  void OnSpawned() override { *journal += "+"; }
  void OnDespawned() override { *journal += "-"; }
};

class SceneBehavioursTest : public ::testing::Test {
 protected:
  GPool MakePool(int preloaded) {
    // The factory captures the fixture, so a pool must not outlive it. It connects the journal
    // before returning the copy, ahead of any hook.
    return GPool(
        [this](host::SceneObject* parent) -> host::SceneObject& {
          host::SceneObject& copy = engine.GetScene().CreateObject("Circle" + std::to_string(++built), parent);
          copy.AddComponent<Circle>().journal = &journal;
          return copy;
        },
        holder, preloaded);
  }

  host::Engine engine;
  // Declared after the engine because its initialiser creates the object there.
  host::SceneObject& holder = engine.GetScene().CreateObject("holder");
  std::string journal;
  int built = 0;
};

TEST_F(SceneBehavioursTest, PoolReusesIdleCopiesOldestFirst) {
  GPool pool = MakePool(0);
  EXPECT_EQ(built, 0);
  Circle* first = pool.Spawn<Circle>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(built, 1) << "an empty pool builds one copy on demand";
  EXPECT_EQ(&first->Object().GetTransform().Object(), &holder.Child(0));

  host::SceneObject& a = first->Object();
  // The first copy is still out, so the pool builds a second. Returned as a, then b, they must
  // come out again as a, then b.
  host::SceneObject& b = pool.Spawn();
  pool.Despawn(a);
  pool.Despawn(b);
  host::LogCapture capture;
  pool.Despawn(b);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "already idle"));
  EXPECT_EQ(&pool.Spawn(), &a);
  EXPECT_EQ(&pool.Spawn(), &b);
  // Two first spawns, two returns and two reuses. The refused second return of b adds no further
  // "-".
  EXPECT_EQ(journal, "++--++") << "both hooks, every time";
  // Both copies are out, so a third is built. It has no place to go back to by itself: the caller
  // gets null, and the idle count stays 0.
  EXPECT_EQ(pool.Spawn<host::Transform>(), nullptr) << "no such component: null, and the copy left the pool";
  EXPECT_EQ(pool.IdleCount(), 0u);
}

TEST_F(SceneBehavioursTest, ClearDestroysOnlyIdleCopies) {
  // One of the two preloaded copies goes out and the other stays idle, so Clear has one to destroy
  // and one to leave.
  GPool pool = MakePool(2);
  host::SceneObject& out = pool.Spawn();
  pool.Clear();
  engine.StepFrame();
  ASSERT_EQ(holder.ChildCount(), 1u);
  EXPECT_EQ(&holder.Child(0), &out);
}

TEST_F(SceneBehavioursTest, DestroyAllChildrenWaitsForTheEndOfTheFrame) {
  // On a parent without children the call does nothing.
  Kovra::Extensions::DestroyAllChildren(holder);
  engine.GetScene().CreateObject("a", &holder);
  engine.GetScene().CreateObject("b", &holder).GetTransform();
  Kovra::Extensions::DestroyAllChildren(holder);
  EXPECT_EQ(holder.ChildCount(), 2u);
  engine.StepFrame();
  EXPECT_EQ(holder.ChildCount(), 0u);
}

TEST_F(SceneBehavioursTest, DelayedActivationRestartsOnEveryEnable) {
  host::SceneObject& target = engine.GetScene().CreateObject("target");
  host::SceneObject& carrier = engine.GetScene().CreateObject("carrier");
  carrier.SetActive(false);
  auto& delayed = carrier.AddComponent<ActivationDelayed>();
  delayed.objects.emplace_back(&target);
  carrier.SetActive(true);
  // Enabling the component switches its listed objects off first, before the wait begins.
  EXPECT_FALSE(target.ActiveSelf());
  engine.StepSeconds(0.6f);
  carrier.SetActive(false);
  carrier.SetActive(true);
  // 1.2 s have passed since the first enable but 0.6 s since the second. The 0.5 s below bring the
  // second wait to 1.1 s, so the default delay lies between 0.6 and 1.1 s.
  engine.StepSeconds(0.6f);
  EXPECT_FALSE(target.ActiveSelf()) << "the first wait was cancelled";
  engine.StepSeconds(0.5f);
  EXPECT_TRUE(target.ActiveSelf());

  // Enabling the carrier again switches the target off and starts a new wait under the changed
  // setting, so the final check sees a fresh activation.
  delayed.useRealTime = true;
  carrier.SetActive(false);
  carrier.SetActive(true);
  engine.Time().SetTimeScale(0.0f);
  engine.StepSeconds(1.1f);
  EXPECT_TRUE(target.ActiveSelf()) << "real time runs while game time stands still";
}

// Does its deed the first time its object is switched on after it was added.
struct SwitchOnDeed : host::Component {
  std::function<void()> deed;
  void OnEnable() override {
    // The deed is moved out before it runs. It therefore runs once even if the object is enabled
    // again meanwhile, and it stays alive for the whole call.
    if (deed) std::exchange(deed, nullptr)();
  }
};

// Switching a listed object on may destroy the component at once: the objects after it
// are left as they are.
TEST_F(SceneBehavioursTest, DelayedActivationStopsWithItsComponent) {
  host::SceneObject& carrier = engine.GetScene().CreateObject("carrier");
  host::SceneObject& first = engine.GetScene().CreateObject("first");
  host::SceneObject& last = engine.GetScene().CreateObject("last");
  first.SetActive(false);
  last.SetActive(false);
  // The object is already inactive here, so OnEnable waits until the delayed activation switches
  // it on.
  first.AddComponent<SwitchOnDeed>().deed = [&] { engine.GetScene().DestroyImmediate(carrier); };
  auto& delayed = carrier.AddComponent<ActivationDelayed>();
  delayed.objects = {&first, &last};
  // After the step the reference named delayed is dangling. The Ref can still be asked whether the
  // component exists.
  const host::Ref<ActivationDelayed> alive(&delayed);
  engine.StepSeconds(1.1f);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(first.ActiveSelf());
  EXPECT_FALSE(last.ActiveSelf());
}

TEST_F(SceneBehavioursTest, LockersPutCoordinatesBack) {
  host::SceneObject& object = engine.GetScene().CreateObject("locked");
  object.GetTransform().SetPosition({1, 2, 3});
  auto& locker = object.AddComponent<PositionLocker>();
  locker.lockY = true;
  // The move comes after the locker was added at y = 2. The frame puts y back from 6 to 2 and
  // leaves x and z, which are not locked, at 5 and 7.
  object.GetTransform().SetPosition({5, 6, 7});
  engine.StepFrame();
  const host::Vec3 position = object.GetTransform().Position();
  EXPECT_FLOAT_EQ(position.x, 5);
  EXPECT_FLOAT_EQ(position.y, 2);
  EXPECT_FLOAT_EQ(position.z, 7);
}

TEST(Curver, SampleCounts) {
  const std::vector<host::Vec3> two{{0, 0, 0}, {3, 0, 0}};
  // A factor below 1 does not thin the points out: both ends remain.
  const auto same = Curver::MakeSmoothCurve(two, 0.4f);
  ASSERT_EQ(same.size(), 2u);
  EXPECT_FLOAT_EQ(same[1].x, 3);
  // Two points times 2.0 give four samples, evenly spread over the length of 3: x = 0, 1, 2, 3.
  const auto four = Curver::MakeSmoothCurve(two, 2.0f);
  ASSERT_EQ(four.size(), 4u);
  EXPECT_FLOAT_EQ(four[1].x, 1);
  EXPECT_FLOAT_EQ(four[2].x, 2);
}

TEST(PGWallerIniter, DeclaresTheGamesAnimations) {
  host::Engine engine;
  auto& initer = engine.GetScene().CreateObject("waits").AddComponent<PGWallerIniter>();
  initer.Initialize();
  const auto ids = PGWallerIniter::DeclaredAnimations();
  EXPECT_EQ(ids[8], 7450101);
  EXPECT_EQ(ids[21], 7450902);
  // An id that was not declared makes Waller throw, as the last check shows, so silence here means
  // that each id is known.
  for (int32_t id : ids) EXPECT_NO_THROW(Morvane::Library::Waller::AnimationEnded(id)) << id;
  EXPECT_THROW(Morvane::Library::Waller::AnimationStarted(264003), System::ArgumentException)
      << "the offer rows' showing is an operation, not a declared animation";
}

}  // namespace
