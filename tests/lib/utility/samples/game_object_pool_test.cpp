/*
 * Checks a pool that hands out copies of template objects and takes them back. TryGet wakes a
 * sleeping copy or makes one through the builder registered under the template's name, and Release
 * puts it to sleep under the pool's container or destroys it when the sleep limit is reached. Each
 * template has its own PrefabPool with counts and limits, and signals report copies made, reused
 * and slept. Several tests destroy a template, copy or pool in the middle of this cycle. The last
 * test covers parsing of colours and ranges.
 */
#include "lib/utility/samples/gameobjectpool/game_object_pool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "lib/utility/runtime/components/object_templates.h"
#include "tests/lib/utility/samples/message_family.h"

namespace Kovra::Examples::x3278 {
namespace {

using Kovra::Utils::G7782::ObjectTemplates;

// Receives the pool's three signals, so tests can tell a new copy from a reused one.
struct Counter {
  int created = 0, reused = 0, slept = 0;
  void Created(PooledGameObject*) { ++created; }
  void Reused(PooledGameObject*) { ++reused; }
  void Slept(PooledGameObject*) { ++slept; }
};

class GameObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name must equal that of the object made in Template, since copies are built by name;
    // this builder adds nothing.
    ObjectTemplates::Register("Enemy", [](host::SceneObject&) {});
    pool_.InstanceCreated += Signal<PooledGameObject*>::Callback::Bind<&Counter::Created>(&counter_);
    pool_.InstanceReused += Signal<PooledGameObject*>::Callback::Bind<&Counter::Reused>(&counter_);
    pool_.InstanceSlept += Signal<PooledGameObject*>::Callback::Bind<&Counter::Slept>(&counter_);
  }
  void TearDown() override { ObjectTemplates::Unregister("Enemy"); }
  // A limit of 0 means no limit: the tests create two copies with maxCreate 0 and keep a sleeper
  // with maxPool 0.
  host::SceneObject& Template(int maxCreate, int maxPool) {
    host::SceneObject& t = scene_.CreateObject("Enemy");
    auto& settings = t.AddComponent<PoolingSettings>();
    settings.MaxCreateSize = maxCreate;
    settings.MaxPoolSize = maxPool;
    return t;
  }
  host::Scene scene_;
  GameObjectPool& pool_ = scene_.CreateObject("pool").AddComponent<GameObjectPool>();
  Counter counter_;
};

TEST_F(GameObjectPoolTest, CreateLimitAndReuse) {
  host::SceneObject& t = Template(2, 0);
  PooledGameObject* a = pool_.TryGet(&t);
  PooledGameObject* b = pool_.TryGet(&t);
  ASSERT_TRUE(a && b);
  // The settings belong to the template, and copies do not carry them.
  EXPECT_EQ(a->GetComponent<PoolingSettings>(), nullptr);
  // Both allowed copies are in use, so the third request gets null rather than a copy over the
  // limit.
  EXPECT_EQ(pool_.TryGet(&t), nullptr);
  a->Release();
  a->Release();  // second release changes nothing
  PrefabPool* prefabPool = pool_.GetOrCreatePool(&t);
  // Two were active and one was given back; a second release that counted would leave 0.
  EXPECT_EQ(prefabPool->ActiveCount, 1);
  EXPECT_FALSE(a->Object().ActiveSelf());
  EXPECT_EQ(a->Object().Parent(), &pool_.SleptContainer());
  EXPECT_EQ(pool_.TryGet(&t), a);
  EXPECT_TRUE(a->Object().ActiveSelf());
  EXPECT_EQ(counter_.reused, 1);
  // The peak keeps the highest number active at once and does not fall with the release.
  EXPECT_EQ(prefabPool->PeakCount, 2);
}

TEST_F(GameObjectPoolTest, SleepLimitDestroysAndCreatedCountFollows) {
  host::SceneObject& t = Template(0, 1);
  PooledGameObject* a = pool_.TryGet(&t);
  PooledGameObject* b = pool_.TryGet(&t);
  PrefabPool* prefabPool = pool_.GetOrCreatePool(&t);
  a->Release();
  // One sleeper is already the limit, so this copy is destroyed instead of kept.
  b->Release();
  EXPECT_EQ(prefabPool->AsleepCount(), 1);
  // Destruction waits for the flush, and until then the copy still counts as created.
  EXPECT_EQ(prefabPool->CreatedCount(), 2);
  scene_.FlushDestroyed();
  EXPECT_EQ(prefabPool->CreatedCount(), 1);
}

TEST_F(GameObjectPoolTest, PrePoolIgnoresLimitsAndDeadSleepersAreSkipped) {
  host::SceneObject& t = Template(1, 1);
  pool_.PrePool(t, 3);
  PrefabPool* prefabPool = pool_.GetOrCreatePool(&t);
  // Three copies are made although both limits are 1, and each is reported as created and then as
  // slept.
  EXPECT_EQ(counter_.created, 3);
  EXPECT_EQ(counter_.slept, 3);
  EXPECT_EQ(prefabPool->AsleepCount(), 3);
  const host::SceneObject& slept = pool_.SleptContainer();
  scene_.DestroyImmediate(slept.Child(0));
  PooledGameObject* next = pool_.TryGet(&t);
  ASSERT_NE(next, nullptr);
  // Of three sleepers one was destroyed and one handed out, which leaves one.
  EXPECT_EQ(prefabPool->AsleepCount(), 1);
  EXPECT_EQ(GameObjectUtils::GetHierarchicalPath(next->Object()), "pool/Enemy");  // no parent: the pool's
  next->Object().SetParent(nullptr);
  EXPECT_EQ(GameObjectUtils::GetHierarchicalPath(next->Object()), "Enemy");
}

TEST_F(GameObjectPoolTest, ACopyReleasedAfterItsPoolIsGoneIsDestroyed) {
  host::SceneObject& t = Template(0, 0);
  PooledGameObject* copy = pool_.TryGet(&t);
  ASSERT_NE(copy, nullptr);
  // Taken out from under the pool, so that destroying the pool's object does not take the copy
  // along.
  copy->Object().SetParent(nullptr);
  const host::Ref<PooledGameObject> kept(copy);
  scene_.DestroyImmediate(pool_.Object());
  copy->Release();
  // With no pool to return to, Release marks the copy for destruction; the pointer stays usable
  // until the flush.
  EXPECT_TRUE(copy->Object().IsBeingDestroyed());
  scene_.FlushDestroyed();
  EXPECT_FALSE(kept);
}

// A marker that shows which template's builder made a copy.
class Pear : public host::Component {};

// A template made after another was destroyed is often given its instance id; it gets a
// pool of its own and never the dead template's sleeping copies.
TEST_F(GameObjectPoolTest, ANewTemplateDoesNotGetADestroyedOnesSleepers) {
  ObjectTemplates::Register("Pear", [](host::SceneObject& copy) { copy.AddComponent<Pear>(); });
  host::SceneObject& apple = scene_.CreateObject("Apple");
  ObjectTemplates::Register("Apple", [](host::SceneObject&) {});
  pool_.PrePool(apple, 1);
  // Read before the template is destroyed, as the reference must not be used afterwards.
  const int32_t appleId = InstanceId(apple);
  scene_.DestroyImmediate(apple);
  host::SceneObject& pear = scene_.CreateObject("Pear");
  // Stops the test if the id was not given out again, since the checks below would then prove
  // nothing.
  ASSERT_EQ(InstanceId(pear), appleId);  // the case at stake
  PooledGameObject* copy = pool_.TryGet(&pear);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetComponent<Pear>(), nullptr);
  EXPECT_EQ(counter_.reused, 0);
  EXPECT_EQ(pool_.GetOrCreatePool(&pear)->DebugId, "Pear");
  ObjectTemplates::Unregister("Apple");
  ObjectTemplates::Unregister("Pear");
}

// A reused copy hears "Awake" then "Start" down its hierarchy. A receiver may destroy
// itself, an earlier sibling or the whole copy: the messages go on to every one still
// there, and a copy that is gone is not handed out.
TEST_F(GameObjectPoolTest, AwakeAndStartReachAllThatAReceiverLeaves) {
  struct Case {
    const char* victim;
    test_support::Heard heard;
  };
  // The receiver "own" destroys the victim while handling Awake. So "own" still appears in the
  // first round and is missing from the second, while destroying "parent" ends the list at "own".
  const Case cases[] = {
      {"none", {"parent", "first", "own", "last", "parent", "first", "own", "last"}},
      {"own", {"parent", "first", "own", "last", "parent", "first", "last"}},
      {"first", {"parent", "first", "own", "last", "parent", "own", "last"}},
      {"parent", {"parent", "first", "own"}},
  };
  std::string victim;
  test_support::Heard heard;
  // Captures by reference, so one registration serves each case with the victim set at the time a
  // copy is built.
  ObjectTemplates::Register("Family", [&](host::SceneObject& copy) { test_support::MakeMessageFamily(copy, heard, victim); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.victim);
    victim = c.victim;
    host::SceneObject& t = scene_.CreateObject("Family");
    t.AddComponent<PoolingSettings>().SimulateAwakeStart = true;
    // Makes the sleeper first, so that the TryGet below reuses a copy and sends the messages.
    pool_.PrePool(t, 1);
    // Drops whatever was heard while the copy was being made.
    heard.clear();
    PooledGameObject* copy = pool_.TryGet(&t);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(copy == nullptr, victim == "parent");
    // A copy that died during its wake-up must not stay counted as active.
    EXPECT_EQ(pool_.GetOrCreatePool(&t)->ActiveCount, copy == nullptr ? 0 : 1);
    if (copy != nullptr) scene_.DestroyImmediate(copy->Object());
  }
  ObjectTemplates::Unregister("Family");
}

// Does its deed once, at the first copy the pool reports made.
struct OnCreated {
  std::function<void(PooledGameObject&)> deed;
  void Created(PooledGameObject* copy) {
    // The deed is emptied before it runs, so a copy made later, or during the deed, does not
    // trigger it again.
    if (deed) std::exchange(deed, nullptr)(*copy);
  }
};

// A copy's Awake or the pool's made-a-copy listener may destroy at once the new copy or the
// GameObjectPool itself: a copy gone is not handed out and no longer counts as made, and
// a pool gone reports nothing more, while a copy still there is handed out.
TEST_F(GameObjectPoolTest, AGetSurvivesACallThatDestroysTheCopyOrThePool) {
  struct Case {
    const char* name;
    bool atAwake;  // otherwise when the copy is made
    bool pool;     // the GameObjectPool, otherwise the copy
  };
  const Case cases[] = {{"created destroys copy", false, false},
                        {"created destroys pool", false, true},
                        {"awake destroys pool", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A scene for each case, because the pool itself may be destroyed in it.
    host::Scene scene;
    GameObjectPool& pool = scene.CreateObject("pool").AddComponent<GameObjectPool>();
    // Turns empty when the pool is destroyed, which the plain reference cannot show.
    const host::Ref<GameObjectPool> poolAlive(&pool);
    Counter counter;
    pool.InstanceReused += Signal<PooledGameObject*>::Callback::Bind<&Counter::Reused>(&counter);
    // For the pool only the component is destroyed; its object stays, and so does a copy placed
    // beneath it.
    const auto deed = [&](PooledGameObject& copy) {
      if (c.pool)
        scene.DestroyImmediate(pool);
      else
        scene.DestroyImmediate(copy.Object());
    };
    test_support::Heard heard;
    ObjectTemplates::Register("Doomed", [&](host::SceneObject& copy) {
      if (c.atAwake) copy.AddComponent<test_support::MessageNoteTaker>(heard, "copy", [&] { deed(*copy.GetComponent<PooledGameObject>()); });
    });
    // Left empty for the Awake case, because PrePool also reports a made copy and the pool must
    // survive until the TryGet.
    OnCreated created{c.atAwake ? nullptr : std::function<void(PooledGameObject&)>(deed)};
    pool.InstanceCreated += Signal<PooledGameObject*>::Callback::Bind<&OnCreated::Created>(&created);
    host::SceneObject& t = scene.CreateObject("Doomed");
    t.AddComponent<PoolingSettings>().SimulateAwakeStart = true;
    PrefabPool* prefabPool = pool.GetOrCreatePool(&t);
    // Shares ownership of the counts, since the GameObjectPool may be gone when they are read.
    const std::shared_ptr<PrefabPool> keep = prefabPool->shared_from_this();  // to read its counts after
    if (c.atAwake) pool.PrePool(t, 1);
    PooledGameObject* copy = pool.TryGet(&t);
    // A copy comes back exactly when the pool was the victim; a destroyed copy gives null.
    EXPECT_EQ(copy != nullptr, c.pool);
    EXPECT_EQ(bool(poolAlive), !c.pool);
    EXPECT_EQ(prefabPool->CreatedCount(), c.pool ? 1 : 0);
    // The first two cases make a new copy, and in the third the pool is gone before it could
    // report the reuse.
    EXPECT_EQ(counter.reused, 0);
    const test_support::Heard awakeAndStart{"copy", "copy"};
    // Both entries are expected in the Awake case, so Start still arrives after Awake has
    // destroyed the pool.
    EXPECT_EQ(heard, c.atAwake ? awakeAndStart : test_support::Heard{});
    EXPECT_TRUE(copy == nullptr || copy->Object().ActiveSelf());
    ObjectTemplates::Unregister("Doomed");
  }
}

TEST(StringParseUtilsTest, ColoursAndRanges) {
  struct ColourCase {
    std::string text;
    float r, g, b, a;
  };
  // Six digits are red, green and blue with full alpha; eight start with alpha, so 80 gives 128 /
  // 255. Blank text gives zero in each channel, alpha included.
  const ColourCase colours[] = {{"FF0000", 1, 0, 0, 1},
                                {"80FF0000", 1, 0, 0, 128 / 255.0f},
                                {"#FF0000", 1, 0, 1, 1},
                                {"   ", 0, 0, 0, 0}};
  for (const ColourCase& c : colours) {
    const host::Color got = StringParseUtils::GetColorFromHexString(&c.text);
    EXPECT_FLOAT_EQ(got.r, c.r) << c.text;
    EXPECT_FLOAT_EQ(got.g, c.g) << c.text;
    EXPECT_FLOAT_EQ(got.b, c.b) << c.text;
    EXPECT_FLOAT_EQ(got.a, c.a) << c.text;
  }
  struct RangeCase {
    std::string text;
    float x, y;
  };
  // Both numbers are needed: "-3" has none before the dash and gives 0, 0, while other text around
  // a full range is ignored.
  const RangeCase ranges[] = {{"1.5 - 3", 1.5f, 3}, {"-3", 0, 0}, {".-1", 0, 0}, {"x 2-4.5y", 2, 4.5f}, {"none", 0, 0}};
  for (const RangeCase& c : ranges) {
    const host::Vec2 got = StringParseUtils::GetFloatRangeFromString(&c.text);
    EXPECT_FLOAT_EQ(got.x, c.x) << c.text;
    EXPECT_FLOAT_EQ(got.y, c.y) << c.text;
  }
  // Channels are cut, not rounded: 0.5 * 255 = 127.5 becomes 7F. Alpha is left out.
  EXPECT_EQ(StringParseUtils::GetHexFromColor({1, 0.5f, 0, 1}), "FF7F00");
  // NaN and -0.5 become 00, and 2 is held to 1 and becomes FF.
  EXPECT_EQ(StringParseUtils::GetHexFromColor({std::nanf(""), -0.5f, 2, 1}), "0000FF") << "each channel kept to 0..1";
}

}  // namespace
}  // namespace Kovra::Examples::x3278
