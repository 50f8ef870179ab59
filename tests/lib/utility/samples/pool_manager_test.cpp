/*
 * Checks how PoolManager finds or makes one Pool for each template object and how a Pool chooses
 * the copy it hands out. Get looks up the template's pool, registers it if needed, takes an
 * element and returns it awake. The size and the rule for an empty pool come from the Poolable on
 * the template. An element counts as free while its object is asleep, so the tests steer the
 * choice by waking and sleeping copies.
 */
#include "lib/utility/samples/poolmanager/pool_manager.h"

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "lib/utility/runtime/components/object_templates.h"

namespace Kovra::Examples::G4523 {

// Named outside the file's anonymous namespace, so that its full name reads plainly.
class Gem : public Poolable {};

namespace {

using Kovra::Utils::G7782::ObjectTemplates;
using Action = Poolable::ACTION_WHEN_EMPTY;

class PoolManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ObjectTemplates::Register("Plain", [](host::SceneObject&) {});
    ObjectTemplates::Register("Coin", [](host::SceneObject& copy) { copy.AddComponent<Poolable>(); });
  }
  // HasInstance is asked first because Instance would make a manager only for it to be destroyed.
  void TearDown() override {
    if (PoolManager::HasInstance()) scene_.DestroyImmediate(PoolManager::Instance(scene_).Object());
    ObjectTemplates::Unregister("Plain");
    ObjectTemplates::Unregister("Coin");
  }
  // Makes a template whose Poolable carries the given size and rule. The settings are complete
  // before the pool is built, since the pool takes its size from them. The template is put to
  // sleep, yet Get must still return an active copy.
  host::SceneObject& Coin(int size, Action action) {
    host::SceneObject& coin = scene_.CreateObject("Coin");
    auto& poolable = coin.AddComponent<Poolable>();
    poolable.poolSize = size;
    poolable.actionWhenEmpty = action;
    coin.SetActive(false);
    return coin;
  }
  host::Scene scene_;
};

TEST_F(PoolManagerTest, TemplateWithoutPoolableCreatesOnDemand) {
  host::SceneObject& plain = scene_.CreateObject("Plain");
  // With false the call only looks; without it, as further down, an unknown template is
  // registered.
  EXPECT_EQ(PoolManager::Instance(scene_).GetPool(plain, false), nullptr);
  host::SceneObject* copy = PoolManager::Get(plain, host::Vec3(1, 2, 3), host::Quat::Identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->ActiveSelf());
  // The recipe for Plain adds no component, so the pool must give the copy a Poolable of its own.
  EXPECT_NE(copy->GetComponent<Poolable>(), nullptr);
  EXPECT_EQ(PoolManager::Instance(scene_).GetPool(plain)->Count(), 1u);
  EXPECT_EQ(PoolManager::Instance(scene_).Object().Name(), "Pool Manager");
}

TEST_F(PoolManagerTest, ADestroyedPoolOrTemplateIsRegisteredAfresh) {
  host::SceneObject& coin = Coin(1, Action::CREATE_NEW);
  PoolManager& manager = PoolManager::Instance(scene_);
  scene_.DestroyImmediate(manager.GetPool(coin)->Object());
  Pool* again = manager.GetPool(coin, false);
  EXPECT_EQ(again, nullptr);
  // Get finds the old pool gone and registers the template again, which builds its one copy anew.
  ASSERT_NE(PoolManager::Get(coin, {}, host::Quat::Identity()), nullptr);
  EXPECT_EQ(manager.GetPool(coin)->Count(), 1u);

  scene_.DestroyImmediate(coin);
  // The size differs from the first template's, so a count of 2 proves that the new template's
  // settings were read and not the old pool's.
  host::SceneObject& next = Coin(2, Action::CREATE_NEW);
  EXPECT_EQ(manager.GetPool(next)->Count(), 2u);
}

TEST_F(PoolManagerTest, EmptyRules) {
  host::SceneObject& none = Coin(2, Action::RETURN_NULL);
  ASSERT_NE(PoolManager::Get(none, {}, host::Quat::Identity()), nullptr);
  ASSERT_NE(PoolManager::Get(none, {}, host::Quat::Identity()), nullptr);
  Pool* nullPool = PoolManager::Instance(scene_).GetPool(none);
  // The order is kept as well as the size: a refused request must neither add an element nor move
  // one.
  const auto before = nullPool->Elements();
  EXPECT_EQ(PoolManager::Get(none, {}, host::Quat::Identity()), nullptr);
  EXPECT_EQ(nullPool->Elements(), before);

  // It shares its name with the template above but is another object, and it gets a pool with its
  // own rule.
  host::SceneObject& oldest = scene_.CreateObject("Coin");
  oldest.AddComponent<Poolable>().poolSize = 3;
  oldest.GetComponent<Poolable>()->actionWhenEmpty = Action::RETURN_OLDEST;
  Pool* pool = PoolManager::Instance(scene_).GetPool(oldest);
  Poolable* a = pool->GetElement();
  // Each element is woken by hand, since a sleeping one would still count as free at the next
  // call.
  a->Object().SetActive(true);
  Poolable* b = pool->GetElement();
  b->Object().SetActive(true);
  Poolable* c = pool->GetElement();
  c->Object().SetActive(true);
  // All three are awake, so the oldest is taken back and moved to the end: a, b, c becomes b, c,
  // a.
  EXPECT_EQ(pool->GetElement(), a);
  EXPECT_TRUE(a->Object().ActiveSelf());
  EXPECT_EQ(pool->Elements(), (std::vector<Poolable*>{b, c, a}));
  a->Object().SetActive(false);
  b->Object().SetActive(false);
  EXPECT_EQ(pool->GetElement(), b);  // b stands before a
  // The template already has a pool through GetPool, and a second registration is refused instead
  // of replacing it.
  EXPECT_THROW(PoolManager::Instance(scene_).Register(oldest), System::ArgumentException);
}

// The pool names the template's component by its full type, a derived one by its own.
TEST_F(PoolManagerTest, PoolableTypeNamesTheTemplatesComponent) {
  struct Case {
    const char* name;
    void (*mark)(host::SceneObject&);
    const char* type;
  };
  // The first template has no Poolable of its own and yields the short default name. The other two
  // yield the full name of the component they carry, also when it is a derived one.
  for (const Case& c : {Case{"Plain", [](host::SceneObject&) {}, "Poolable"},
                        Case{"Coin", [](host::SceneObject& t) { t.AddComponent<Poolable>(); },
                             "Kovra.Examples.G4523.Poolable"},
                        Case{"Plain", [](host::SceneObject& t) { t.AddComponent<Gem>(); },
                             "Kovra.Examples.G4523.Gem"}}) {
    host::SceneObject& prefab = scene_.CreateObject(c.name);
    c.mark(prefab);
    EXPECT_EQ(PoolManager::Instance(scene_).GetPool(prefab)->PoolableType(), c.type);
  }
}

TEST_F(PoolManagerTest, DestroyedCopiesAreSkipped) {
  // Under RETURN_NULL the pool may not make a new copy, so a result that is not null has to be the
  // survivor.
  host::SceneObject& coin = Coin(2, Action::RETURN_NULL);
  Pool* pool = PoolManager::Instance(scene_).GetPool(coin);
  Poolable* first = pool->Elements().front();
  scene_.DestroyImmediate(first->Object());
  Poolable* next = pool->GetElement();
  ASSERT_NE(next, nullptr);
  // The destroyed element is dropped from the list and not replaced.
  EXPECT_EQ(pool->Count(), 1u);
}

}  // namespace
}  // namespace Kovra::Examples::G4523
