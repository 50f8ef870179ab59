/*
 * Tests two kinds of scene singletons and a reference that notices when a pooled object has been
 * recycled. Components are added to and destroyed in a real engine scene, and the tests watch
 * which instance the static look-ups return and what is logged. Counters, awake lists and
 * templates are static per type and outlive each test's engine, so tests reset the ones they
 * depend on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "lib/utility/general/singletons/mono_singleton.h"
#include "lib/utility/general/singletons/poolable_reference.h"
#include "lib/utility/general/singletons/singleton_behaviour.h"

namespace Kovra::Utils::X32556 {
namespace {

// Records each OnAwake call in a static list, which shows that the hook runs for the instance that
// wins and not for a duplicate.
class Manager : public MonoSingleton<Manager> {
 public:
  static inline std::vector<Manager*> awakened;

 protected:
  void OnAwake() override { awakened.push_back(this); }
};

TEST(MonoSingletonTest, FirstInstanceWinsAndLookupFindsTheNextAfterDestruction) {
  host::Engine engine;
  Manager::awakened.clear();
  auto& first = engine.GetScene().CreateObject("first").AddComponent<Manager>();
  auto& second = engine.GetScene().CreateObject("second").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &first);
  EXPECT_EQ(Manager::awakened, std::vector<Manager*>{&first});

  // Destroying the losing duplicate must leave the registered instance alone; destroying the
  // winner empties the slot, and a later instance can then take it.
  engine.GetScene().DestroyImmediate(second.Object());
  EXPECT_EQ(Manager::Instance(), &first);
  engine.GetScene().DestroyImmediate(first.Object());
  EXPECT_FALSE(Manager::IsInstanceValid());

  auto& third = engine.GetScene().CreateObject("third").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &third);
  // After the engine quits, the instance no longer counts as valid although its object is still in
  // the scene.
  engine.Quit();
  EXPECT_FALSE(Manager::IsInstanceValid());
  engine.GetScene().DestroyImmediate(third.Object());

  host::LogCapture log;
  EXPECT_EQ(Manager::Instance(), nullptr);
  // The logged type name uses dots for the scopes and includes the unnamed namespace, so moving
  // Manager to another namespace changes this text.
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning,
                           "cant find a sceneobject of instance Kovra.Utils.X32556.(anonymous namespace).Manager!"));
}

class Service : public SingletonBehaviour<Service> {
 public:
  // Binds the method to its text name, so that a message sent by that name reaches it.
  Service() { RegisterMethod<&Service::AwakeSingleton>("AwakeSingleton", this); }
  bool isSingletonObject() const override { return takesPart; }
  void AwakeSingleton() { ++awakeMessages; }

  bool takesPart = true;
  static inline int awakeMessages = 0;
};

// Inherits from Service and so shares its singleton bookkeeping, but opts out in its constructor,
// before AddComponent returns.
class Copy : public Service {
 public:
  Copy() { takesPart = false; }
};

// A period runs from the first counted instance until the count is back to zero. Within one, a
// second instance is counted and logged as an error, yet the first stays the instance and no
// second awake message is sent.
TEST(SingletonBehaviourTest, CountsInstancesAndSendsTheAwakeMessageOncePerPeriod) {
  host::Engine engine;
  Service::awakeMessages = 0;
  host::LogCapture log;
  engine.GetScene().CreateObject("copy").AddComponent<Copy>();
  EXPECT_EQ(Service::DoesInstanceExist(), nullptr);  // an opted-out copy is never found
  EXPECT_TRUE(log.Entries().empty());

  auto& first = engine.GetScene().CreateObject("a").AddComponent<Service>();
  auto& second = engine.GetScene().CreateObject("b").AddComponent<Service>();
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "More than one instance of SingletonBehaviour Service"));
  EXPECT_EQ(Service::Instance(), &first);
  EXPECT_EQ(Service::awakeMessages, 1);
  EXPECT_EQ(EngineSingleton<Service>::GlobalInstanceCount(), 2);

  // Both have to go before the count reaches 0; after that the next instance starts a new period.
  engine.GetScene().DestroyImmediate(first.Object());
  engine.GetScene().DestroyImmediate(second.Object());
  EXPECT_EQ(EngineSingleton<Service>::GlobalInstanceCount(), 0);
  engine.GetScene().CreateObject("c").AddComponent<Service>();
  EXPECT_EQ(Service::awakeMessages, 2);  // a new period sends it again
  engine.GetScene().Clear();
}

// A type of its own, so its template and instance state stay apart from those of Service.
class Lazy : public SingletonBehaviour<Lazy> {};

TEST(SingletonBehaviourTest, MissingInstanceIsLoggedOrCreatedFromTheTemplate) {
  host::Engine engine;
  {
    // The capture ends with this block. DoesInstanceExist asks quietly, while Instance logs an
    // error when it finds nothing.
    host::LogCapture log;
    EXPECT_EQ(Lazy::DoesInstanceExist(), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Lazy::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "No singleton component Lazy found in the scene."));
  }
  // The template is a name for the new object and a function that adds the component to it. It is
  // used on the next Instance call, and the call after that returns the same object.
  Lazy::SetSingletonAutoCreate({"LazyHolder", [](host::SceneObject& o) { o.AddComponent<Lazy>(); }});
  Lazy* created = Lazy::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Object().Name(), "LazyHolder");
  EXPECT_EQ(Lazy::Instance(), created);
  engine.GetScene().Clear();
  // The template belongs to the type, not the engine, so it would otherwise remain set after this
  // test.
  EngineSingleton<Lazy>::SetAutoCreateTemplate(std::nullopt);
}

class Bullet : public host::Component {};

TEST(PoolableReferenceTest, GoesEmptyOnceThePoolRecyclesTheObject) {
  host::Engine engine;
  host::SceneObject& object = engine.GetScene().CreateObject("bullet");
  // The pool state sits in a sibling component on the same object; the reference is made to the
  // bullet but follows that state.
  auto& pooled = object.AddComponent<PoolableObject>();
  auto& bullet = object.AddComponent<Bullet>();

  PoolableReference<Bullet> reference(&bullet);
  EXPECT_EQ(reference.Get(), &bullet);
  pooled.MarkReturned();
  EXPECT_EQ(reference.Get(), nullptr);
  pooled.MarkHandedOut();
  EXPECT_EQ(reference.Get(), nullptr);  // stays empty after the next hand-out

  // Made while the object is handed out. No Get comes between the return and the next hand-out, so
  // the flag alone could not reveal the reuse; the usage count does.
  PoolableReference<Bullet> second(&bullet);
  pooled.MarkReturned();
  pooled.MarkHandedOut();  // same rest flag, new usage count
  EXPECT_EQ(second.Get(), nullptr);
}

TEST(PoolableReferenceTest, NonPoolableIsAPlainReferenceWithAnErrorUnlessAllowed) {
  host::Engine engine;
  auto& plain = engine.GetScene().CreateObject("plain").AddComponent<Bullet>();
  host::LogCapture log;
  PoolableReference<Bullet> allowed;
  // The second argument permits an object without pool state and keeps the log quiet. Without it
  // an error is logged, but the reference still works.
  allowed.Set(&plain, true);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(allowed.Get(), &plain);
  PoolableReference<Bullet> strict(&plain);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Object for PoolableReference must be poolable"));
  EXPECT_EQ(strict.Get(), &plain);
  // Destruction also empties a reference to an object that is not pooled.
  engine.GetScene().DestroyImmediate(plain.Object());
  EXPECT_EQ(allowed.Get(), nullptr);
}

}  // namespace
}  // namespace Kovra::Utils::X32556
