/*
 * Drives ObjectPool through a small scene, with one fresh fixture for each test. A template object
 * is matched by name to a recipe in ObjectTemplates, CreatePool builds sleeping copies from it,
 * Spawn wakes one or makes one, and Recycle puts it to sleep again. The counts and lists read in
 * between show which side each copy is on. The recipe has to be registered before copies are made,
 * and it stays in the shared registry until it is unregistered.
 */
#include "lib/utility/samples/objectpool/object_pool.h"

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "host/scene/transform.h"
#include "lib/utility/runtime/components/object_templates.h"

namespace Kovra::Examples {
namespace {

using Kovra::Utils::G7782::ObjectTemplates;

class ObjectPoolTest : public ::testing::Test {
 protected:
  // The recipe adds nothing, so a bullet copy is a bare object. Its name must equal that of
  // bullet_, or the pool would find no recipe for it.
  void SetUp() override { ObjectTemplates::Register("Bullet", [](host::SceneObject&) {}); }
  void TearDown() override {
    // instance makes a pool object when the scene has none, so this also holds for a test that
    // destroyed its own.
    scene_.DestroyImmediate(ObjectPool::instance(scene_).Object());
    ObjectTemplates::Unregister("Bullet");
  }
  // Declared before bullet_, whose initializer uses it; members are initialized in the order they
  // are declared.
  host::Scene scene_;
  host::SceneObject& bullet_ = scene_.CreateObject("Bullet");
};

TEST_F(ObjectPoolTest, PoolsFillSpawnAndRecycle) {
  ObjectPool::CreatePool(&bullet_, 5);
  EXPECT_TRUE(bullet_.ActiveSelf());
  EXPECT_EQ(ObjectPool::CountPooled(bullet_), 5);
  std::vector<host::SceneObject*> pooled;
  // The last argument false replaces the list's content instead of adding to it. The list is
  // filled as well as returned, and pooled is used again below.
  for (host::SceneObject* copy : ObjectPool::GetPooled(bullet_, pooled, false)) {
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), &ObjectPool::instance(scene_).Object());
  }
  // pooled[0] dangles from here on, so the next Spawn has to pass over it and hand out pooled[1].
  scene_.DestroyImmediate(*pooled.front());  // a dead sleeper is skipped
  host::SceneObject& parent = scene_.CreateObject("parent");
  parent.GetTransform().SetPosition(host::Vec3(10, 0, 0));
  // The position is local to the parent: 1 under a parent at 10 gives a world x of 11.
  host::SceneObject& copy = ObjectPool::Spawn(&bullet_, &parent, host::Vec3(1, 0, 0));
  EXPECT_EQ(&copy, pooled[1]);
  EXPECT_TRUE(copy.ActiveSelf());
  EXPECT_FLOAT_EQ(copy.GetTransform().Position().x, 11);
  EXPECT_EQ(ObjectPool::CountSpawned(bullet_), 1);

  ObjectPool::Recycle(copy);
  ObjectPool::Recycle(copy);  // already asleep: kept, not destroyed
  EXPECT_FALSE(copy.IsBeingDestroyed());
  // Five were made and one destroyed; the spawned one has come back, and the second Recycle did
  // not count it twice, so 4 remain.
  EXPECT_EQ(ObjectPool::CountPooled(bullet_), 4);
  EXPECT_EQ(ObjectPool::CountSpawned(bullet_), 0);

  // Starting with a foreign entry tells the two modes apart: appending gives the parent plus one
  // copy, replacing gives the copy alone.
  std::vector<host::SceneObject*> spawned{&parent};
  ObjectPool::Spawn(&bullet_);
  EXPECT_EQ(ObjectPool::GetSpawned(bullet_, spawned, true).size(), 2u);
  EXPECT_EQ(ObjectPool::GetSpawned(bullet_, spawned, false).size(), 1u);

  // An object that no pool recorded cannot be put to sleep for later use, so Recycle destroys it.
  host::SceneObject& stranger = scene_.CreateObject("stranger");
  ObjectPool::Recycle(stranger);
  EXPECT_TRUE(stranger.IsBeingDestroyed());
  EXPECT_THROW(ObjectPool::Spawn(nullptr), System::ArgumentException);
}

TEST_F(ObjectPoolTest, EmptyPoolMakesARecordedCopyThatComesBack) {
  // A size of 0 still registers the template. That is what makes the later Spawn record its copy,
  // so that RecycleAll can find it.
  ObjectPool::CreatePool(&bullet_, 0);
  host::SceneObject& made = ObjectPool::Spawn(&bullet_, host::Vec3(2, 0, 0));
  EXPECT_TRUE(ObjectPool::IsSpawned(made));
  EXPECT_FLOAT_EQ(made.GetTransform().Position().x, 2);
  ObjectPool::RecycleAll();
  EXPECT_FALSE(made.ActiveSelf());
  // The same address shows that the sleeping copy was used again and no second one was made.
  EXPECT_EQ(&ObjectPool::Spawn(&bullet_), &made);
  EXPECT_TRUE(made.ActiveSelf());
  // The copy is awake at this point, so DestroyAll must reach spawned copies as well as sleeping
  // ones.
  ObjectPool::DestroyAll(bullet_);
  EXPECT_EQ(ObjectPool::CountPooled(bullet_), 0);
  EXPECT_TRUE(made.IsBeingDestroyed());
}

TEST_F(ObjectPoolTest, ANewTemplateDoesNotInheritADestroyedOnesCopies) {
  host::SceneObject& old = scene_.CreateObject("Bullet");
  ObjectPool::CreatePool(&old, 3);
  ObjectPool::Spawn(&old);
  // The template dies with one copy awake and two asleep. Records found by address alone could
  // then pass to the next object placed there.
  scene_.DestroyImmediate(old);
  host::SceneObject& next = scene_.CreateObject("Bullet");  // often where the old one was
  EXPECT_EQ(ObjectPool::CountPooled(next), 0);
  EXPECT_EQ(ObjectPool::CountSpawned(next), 0);
}

// An empty component, used to tell whether a copy was built with it and to give the component
// forms a type to return.
class Shell : public host::Component {};

// Every form also takes a component of the template or copy and hands back the copies'
// component of that type; a copy without one gives none.
TEST_F(ObjectPoolTest, ComponentFormsWorkOnTheirObjects) {
  // The copies get their Shell from this recipe, not from the template object in the scene.
  ObjectTemplates::Register("Shell", [](host::SceneObject& copy) { copy.AddComponent<Shell>(); });
  Shell& shell = scene_.CreateObject("Shell").AddComponent<Shell>();
  ObjectPool::CreatePool(&shell, 2);
  EXPECT_EQ(ObjectPool::CountPooled(shell), 2);
  std::vector<Shell*> pooled;
  ASSERT_EQ(ObjectPool::GetPooled(shell, pooled, false).size(), 2u);
  EXPECT_NE(pooled[0], nullptr);
  EXPECT_NE(pooled[0], &shell);

  host::SceneObject& parent = scene_.CreateObject("parent");
  parent.GetTransform().SetPosition(host::Vec3(0, 5, 0));
  // The offset is added to the parent's position: (0, 5, 0) and (1, 0, 0) give (1, 5, 0).
  Shell* first = ObjectPool::Spawn(shell, &parent, host::Vec3(1, 0, 0));
  EXPECT_EQ(first, pooled[0]);
  EXPECT_EQ(first->Object().Parent(), &parent);
  EXPECT_EQ(first->GetTransform().Position(), host::Vec3(1, 5, 0));
  Shell* second = ObjectPool::Spawn(shell, &parent);
  // The pool held two copies and both are out, so this one is made on demand and recorded like the
  // others.
  Shell* third = ObjectPool::Spawn(shell, host::Vec3(0, 0, 3));  // a new copy, no parent
  EXPECT_EQ(third->Object().Parent(), nullptr);
  EXPECT_TRUE(ObjectPool::IsSpawned(*second));
  EXPECT_EQ(ObjectPool::CountSpawned(shell), 3);
  std::vector<Shell*> spawned{&shell};
  // Copies are listed in the order they were spawned, after the entry that was already in the
  // list.
  EXPECT_EQ(ObjectPool::GetSpawned(shell, spawned, true), (std::vector<Shell*>{&shell, first, second, third}));

  ObjectPool::Recycle(*first);
  // One copy is already asleep and two are awake. The copy made on demand stays too, so the pool
  // ends with 3, more than its starting size.
  ObjectPool::RecycleAll(shell);
  EXPECT_EQ(ObjectPool::CountSpawned(shell), 0);
  EXPECT_EQ(ObjectPool::CountPooled(shell), 3);
  ObjectPool::DestroyPooled(shell);
  EXPECT_EQ(ObjectPool::CountPooled(shell), 0);
  EXPECT_TRUE(second->Object().IsBeingDestroyed());

  ObjectPool::Spawn(shell);
  ObjectPool::DestroyAll(shell);
  EXPECT_EQ(ObjectPool::CountSpawned(shell), 0);
  EXPECT_EQ(ObjectPool::CountPooled(shell), 0);
  // TearDown unregisters only the bullet, so this recipe would otherwise remain for later tests.
  ObjectTemplates::Unregister("Shell");

  // The bullet's copies are built without a shell: asked for one, the form gives none.
  Shell& marked = bullet_.AddComponent<Shell>();
  EXPECT_EQ(ObjectPool::Spawn(marked), nullptr);
  EXPECT_EQ(ObjectPool::CountSpawned(bullet_), 0);  // the bullet has no pool: not recorded
}

// With no pool in the scene the recycle-all and destroy-all operations find or make one
// and find nothing to do.
TEST_F(ObjectPoolTest, RecyclingWithoutAPoolDoesNothing) {
  host::SceneObject& loose = ObjectPool::Spawn(&bullet_);  // no pool: not recorded
  scene_.DestroyImmediate(ObjectPool::instance(scene_).Object());
  EXPECT_NO_THROW(ObjectPool::RecycleAll());
  EXPECT_NO_THROW(ObjectPool::RecycleAll(bullet_));
  EXPECT_NE(scene_.FindFirstActive<ObjectPool>(), nullptr);
  scene_.DestroyImmediate(ObjectPool::instance(scene_).Object());
  EXPECT_NO_THROW(ObjectPool::DestroyAll(bullet_));
  EXPECT_NE(scene_.FindFirstActive<ObjectPool>(), nullptr);
  // The copy was spawned without a pool and is in no record, so neither the recycling nor the
  // destroying calls may touch it.
  EXPECT_TRUE(loose.ActiveSelf());
  EXPECT_FALSE(loose.IsBeingDestroyed());
  EXPECT_TRUE(bullet_.ActiveSelf());
}

TEST_F(ObjectPoolTest, ShortFormsOfTheExtensions) {
  using namespace ObjectPoolExtensions;
  // Without a size the pool starts empty, and each Spawn below has to make its copy.
  CreatePool(&bullet_);
  EXPECT_EQ(ObjectPool::CountPooled(bullet_), 0);
  host::SceneObject& a = ObjectPool::Spawn(&bullet_);
  host::SceneObject& b = ObjectPool::Spawn(&bullet_);
  // The entry put in beforehand shows that the short form replaces the list: bullet_ is missing
  // from the result.
  std::vector<host::SceneObject*> list{&bullet_};
  EXPECT_EQ(GetSpawned(bullet_, list), (std::vector<host::SceneObject*>{&a, &b}));
  EXPECT_EQ(GetSpawned(bullet_), (std::vector<host::SceneObject*>{&a, &b}));
  ObjectPool::Recycle(b);
  // The list still holds a and b from the call above, and only the sleeping b may remain.
  EXPECT_EQ(GetPooled(bullet_, list), (std::vector<host::SceneObject*>{&b}));
  EXPECT_EQ(GetPooled(bullet_), (std::vector<host::SceneObject*>{&b}));

  ObjectTemplates::Register("Shell", [](host::SceneObject& copy) { copy.AddComponent<Shell>(); });
  Shell& shell = scene_.CreateObject("Shell").AddComponent<Shell>();
  CreatePool(&shell);
  EXPECT_EQ(ObjectPool::CountPooled(shell), 0);
  Shell* spawned = ObjectPool::Spawn(shell);
  std::vector<Shell*> shells{&shell};
  EXPECT_EQ(GetSpawned(shell, shells), (std::vector<Shell*>{spawned}));
  EXPECT_EQ(GetSpawned(shell), (std::vector<Shell*>{spawned}));
  ObjectPool::Recycle(*spawned);
  EXPECT_EQ(GetPooled(shell, shells), (std::vector<Shell*>{spawned}));
  EXPECT_EQ(GetPooled(shell), (std::vector<Shell*>{spawned}));
  ObjectTemplates::Unregister("Shell");
}

TEST_F(ObjectPoolTest, ManualStartupPoolsAreMadeOnce) {
  // Configured before its object wakes, the way scene data arrives.
  host::SceneObject& holder = scene_.CreateObject("ObjectPool");
  // Asleep first, so that adding the component does not wake it before its mode and pools are set.
  holder.SetActive(false);
  ObjectPool& pool = holder.AddComponent<ObjectPool>();
  pool.startupPoolMode = StartupPoolMode::CallManually;
  pool.startupPools = {{2, &bullet_}};
  holder.SetActive(true);
  EXPECT_EQ(&ObjectPool::instance(scene_), &pool);
  // Waking must not build the pools in this mode; that is left to CreateStartupPools.
  EXPECT_EQ(ObjectPool::CountPooled(bullet_), 0);
  ObjectPool::CreateStartupPools(scene_);
  // The second call must add nothing, so the count stays 2 and does not become 4.
  ObjectPool::CreateStartupPools(scene_);
  EXPECT_EQ(ObjectPool::CountPooled(bullet_), 2);
}

}  // namespace
}  // namespace Kovra::Examples
