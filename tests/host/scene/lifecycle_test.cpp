/*
 * Pins down when component hooks run and what stays reachable while objects are switched, moved
 * and destroyed. Most lifecycle tests attach recorders that write each hook into one journal, then
 * act on the scene or step a frame and compare the journal with the exact expected sequence. The
 * destruction tests at the end go further and let hooks destroy or add things while the scene is
 * still busy with them. Many of those end with another frame or the engine's tear-down, so that
 * anything wrongly kept is touched again.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "tests/support/switch_off_deed.h"

namespace host {
namespace {

// Points at the running test's journal, and is null outside a test. Engines are locals of the test
// bodies and die before TearDown clears this, so their destroy hooks still have a journal to write
// to.
std::vector<std::string>* g_journal = nullptr;

// Writes every hook it receives, tagged with its own label, into the shared journal.
class Recorder : public Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnFixedStep() override { Note("fixed"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Note("quit"); }

 private:
  // Uses the journal without a null check, so a recorder may live only between the fixture's SetUp
  // and TearDown.
  void Note(const char* hook) { g_journal->push_back(label_ + ":" + hook); }
  std::string label_;
};

// Has no hooks, for tests that only care about handles and finders.
class QuietComponent : public Component {};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_journal = &journal; }
  void TearDown() override { g_journal = nullptr; }

  // Hands over what was written so far and leaves the journal empty, so that each comparison
  // covers only the hooks since the last call.
  std::vector<std::string> TakeJournal() {
    std::vector<std::string> taken;
    taken.swap(journal);
    return taken;
  }

  EngineOptions FrameOf(float seconds) {
    EngineOptions options;
    options.frameSeconds = seconds;
    return options;
  }

  std::vector<std::string> journal;
};

TEST_F(LifecycleTest, CreationRunsInsideAddComponentAndStartWaitsForTheFirstFrame) {
  // A frame of 0.02 seconds is exactly one fixed step, which is why a single fixed note per
  // component is expected below.
  Engine engine(FrameOf(0.02f));
  SceneObject& object = engine.GetScene().CreateObject("a");
  object.AddComponent<Recorder>("a");
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a:create", "a:enable"}));

  SceneObject& other = engine.GetScene().CreateObject("b");
  other.AddComponent<Recorder>("b");
  // Drops the create and enable of b, leaving only the hooks of the frame to compare.
  TakeJournal();

  engine.StepFrame();
  // Each phase goes through all components before the next one begins, so b starts before a has
  // its first fixed step.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a:start", "b:start", "a:fixed", "b:fixed",
                                                      "a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilActivated) {
  Engine engine;
  SceneObject& parent = engine.GetScene().CreateObject("parent");
  // Switched off before the child exists, so the recorder is added to an object that is itself
  // active but not active in the hierarchy.
  parent.SetActive(false);
  SceneObject& child = engine.GetScene().CreateObject("child", &parent);
  child.AddComponent<Recorder>("c");
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_FALSE(child.ActiveInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"c:create", "c:enable"}));
  parent.SetActive(false);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"c:disable"}));
  // The component was created and enabled but switched off before a frame came, so even its start
  // is still owed and must not run now.
  engine.StepFrame();
  EXPECT_TRUE(TakeJournal().empty()) << "an inactive component neither starts nor updates";
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesReadNone) {
  Engine engine;
  SceneObject& object = engine.GetScene().CreateObject("doomed");
  Recorder& recorder = object.AddComponent<Recorder>("d");
  Ref<Recorder> handle = &recorder;
  Ref<SceneObject> objectHandle = &object;
  engine.StepFrame();
  TakeJournal();

  engine.GetScene().Destroy(object);
  EXPECT_TRUE(handle.Alive()) << "still there until the end of the frame";
  // The finder leaves the object out as soon as destruction is asked for, although the handles
  // stay alive until the next frame ends.
  EXPECT_EQ(engine.GetScene().FindObjectByName("doomed"), nullptr);
  engine.StepFrame();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"d:disable", "d:destroy"}))
      << "a component marked for destruction skips its frame";
  EXPECT_FALSE(handle.Alive());
  EXPECT_FALSE(objectHandle.Alive());
  EXPECT_EQ(engine.GetScene().RootCount(), 0u);
}

TEST_F(LifecycleTest, HandleToReusedMemoryStillReadsNone) {
  Engine engine;
  Ref<QuietComponent> first;
  {
    SceneObject& object = engine.GetScene().CreateObject("x");
    first = &object.AddComponent<QuietComponent>();
    engine.GetScene().DestroyImmediate(object);
  }
  SceneObject& again = engine.GetScene().CreateObject("y");
  Ref<QuietComponent> second = &again.AddComponent<QuietComponent>();
  // The second component may be given the address the first one had, so a handle that went by
  // address alone would read alive here.
  EXPECT_FALSE(first.Alive());
  EXPECT_TRUE(second.Alive());
}

TEST_F(LifecycleTest, TransformHandleReadsNoneOnceItsObjectIsDestroyed) {
  Engine engine;
  SceneObject& parent = engine.GetScene().CreateObject("parent");
  SceneObject& child = engine.GetScene().CreateObject("child");
  child.SetParent(&parent);
  Ref<Transform> handle = &child.GetTransform();
  EXPECT_EQ(handle.Get(), &child.GetTransform());
  EXPECT_EQ(handle, Ref<Transform>(&child.GetTransform()));

  // Only the parent is named; the child's transform has to go because the child is destroyed with
  // it.
  engine.GetScene().DestroyImmediate(parent);
  EXPECT_FALSE(handle.Alive()) << "a transform dies with its object, children included";
  EXPECT_EQ(handle, nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    bool spawned = false;
    // Adds one recorder in the middle of the update phase; the flag keeps the second frame from
    // adding another.
    void OnUpdate() override {
      if (spawned) return;
      spawned = true;
      Object().AddComponent<Recorder>("late");
    }
  };
  Engine engine;
  engine.GetScene().CreateObject("s").AddComponent<Spawner>();
  engine.StepFrame();
  // Creation and enabling happen inside AddComponent, but nothing more follows in this frame, not
  // even the late update that comes after.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"late:create", "late:enable"}));
  engine.StepFrame();
  std::vector<std::string> second = TakeJournal();
  ASSERT_FALSE(second.empty());
  // Only the first entry is checked: the start must come before whatever else the frame brings.
  EXPECT_EQ(second.front(), "late:start");
}

TEST_F(LifecycleTest, DisabledComponentIsSkippedAndReEnabledOnce) {
  Engine engine(FrameOf(0.01f));
  Recorder& recorder = engine.GetScene().CreateObject("r").AddComponent<Recorder>("r");
  engine.StepFrame();
  TakeJournal();
  recorder.SetEnabled(false);
  // Disabling twice must produce a single disable note.
  recorder.SetEnabled(false);
  engine.StepFrame();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"r:disable"}));
  recorder.SetEnabled(true);
  engine.StepFrame();
  // No second start, as it already ran in the first frame. No fixed step either: at 0.01 seconds a
  // frame, the step due at 0.02 fell into the frame spent disabled, and the time is now 0.03.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"r:enable", "r:update", "r:late"}));
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatedScaledTime) {
  struct Counter : Component {
    int steps = 0;
    void OnFixedStep() override { ++steps; }
  };
  Engine engine(FrameOf(1.0f / 60.0f));
  Counter& counter = engine.GetScene().CreateObject("c").AddComponent<Counter>();
  engine.StepFrames(60);
  // 60 frames of 1/60 make one second, and 50 steps in it mean 0.02 seconds a step. At half speed
  // the next 60 frames add 0.5 scaled seconds, so 25 more steps make 75, with scaled time at 1.5
  // and unscaled time at 2.
  EXPECT_EQ(counter.steps, 50);
  engine.Time().SetTimeScale(0.5f);
  engine.StepFrames(60);
  EXPECT_EQ(counter.steps, 75);
  EXPECT_NEAR(engine.Time().Time(), 1.5f, 1e-4f);
  EXPECT_NEAR(engine.Time().UnscaledTime(), 2.0f, 1e-4f);
}

TEST_F(LifecycleTest, ApplicationEventsReachCreatedComponentsAndQuitOnce) {
  Engine engine;
  engine.GetScene().CreateObject("a").AddComponent<Recorder>("a");
  TakeJournal();
  // No frame has been stepped, so the component is created but not started, and it must hear these
  // events all the same.
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  engine.Quit();
  engine.Quit();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a:pause", "a:resume", "a:quit"}));
  EXPECT_TRUE(engine.GetScene().IsQuitting());
}

TEST_F(LifecycleTest, FindersHonourActivityAndOrder) {
  Engine engine;
  Scene& scene = engine.GetScene();
  SceneObject& root = scene.CreateObject("root");
  SceneObject& hidden = scene.CreateObject("hidden", &root);
  hidden.SetActive(false);
  // Comes before the visible component in tree order, so a search that includes inactive objects
  // must find this one first.
  QuietComponent& inHidden = hidden.AddComponent<QuietComponent>();
  SceneObject& shown = scene.CreateObject("shown", &root);
  QuietComponent& inShown = shown.AddComponent<QuietComponent>();

  EXPECT_EQ(scene.FindFirstActive<QuietComponent>(), &inShown);
  EXPECT_EQ(scene.CountActive<QuietComponent>(), 1u);
  EXPECT_EQ(root.GetComponentInChildren<QuietComponent>(), &inShown);
  EXPECT_EQ(root.GetComponentInChildren<QuietComponent>(true), &inHidden);
  EXPECT_EQ(scene.FindObjectByName("hidden"), nullptr);
  EXPECT_EQ(scene.FindObjectByName("hidden", true), &hidden);
  // The search upwards begins with the component's own object, and may return the component that
  // asked.
  EXPECT_EQ(inShown.GetComponentInParent<QuietComponent>(), &inShown);

  // The list-free forms see the same components, in order, without the ones going away.
  QuietComponent& second = shown.AddComponent<QuietComponent>();
  QuietComponent& doomed = shown.AddComponent<QuietComponent>();
  // Only marked for now; its memory is still valid below, yet every list has to leave it out.
  scene.Destroy(doomed);
  std::vector<QuietComponent*> visited;
  shown.ForEachComponent<QuietComponent>([&](QuietComponent& c) { visited.push_back(&c); });
  EXPECT_EQ(visited, (std::vector<QuietComponent*>{&inShown, &second}));
  // Begins with an entry already in it, to show that GetComponents adds to the list and does not
  // clear it.
  std::vector<QuietComponent*> appended{&inHidden};
  shown.GetComponents(appended);
  EXPECT_EQ(appended, (std::vector<QuietComponent*>{&inHidden, &inShown, &second}));
  std::vector<QuietComponent*> all;
  root.GetComponentsInChildren(all, true);
  EXPECT_EQ(all, (std::vector<QuietComponent*>{&inHidden, &inShown, &second}));
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPosition) {
  Engine engine;
  Scene& scene = engine.GetScene();
  SceneObject& parent = scene.CreateObject("p");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  SceneObject& child = scene.CreateObject("c");
  child.GetTransform().SetLocalPosition({12, 4, 0});
  child.SetParent(&parent);
  // Worked back through the parent at x 10 with scale 2: (12 - 10) / 2 = 1 and 4 / 2 = 2.
  EXPECT_EQ(child.GetTransform().LocalPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(child.GetTransform().Position(), (Vec3{12, 4, 0}));
  EXPECT_EQ(scene.RootCount(), 1u);
  // With false the local position is kept instead. Without a parent (1, 2, 0) is then the world
  // position too, so the child jumps.
  child.SetParent(nullptr, false);
  EXPECT_EQ(child.GetTransform().Position(), (Vec3{1, 2, 0}));
}

}  // namespace
}  // namespace host

namespace host {
namespace {

TEST(SceneDestructionTest, ComponentMayDestroyItsOwnObjectAtOnceFromItsUpdate) {
  struct SelfDestroyer : Component {
    // The object is gone while its own update is still on the call stack, so the frame loop must
    // not touch the component after the call returns.
    void OnUpdate() override { GetScene().DestroyImmediate(Object()); }
  };
  struct Survivor : Component {
    int updates = 0;
    void OnUpdate() override { ++updates; }
  };
  Engine engine;
  engine.GetScene().CreateObject("gone").AddComponent<SelfDestroyer>();
  Survivor& survivor = engine.GetScene().CreateObject("stays").AddComponent<Survivor>();
  engine.StepFrames(2);  // the sanitizer build catches a read of the freed component
  // One update for each frame: the removal during the first must not make the loop skip the
  // component that follows.
  EXPECT_EQ(survivor.updates, 2);
  EXPECT_EQ(engine.GetScene().RootCount(), 1u);
}

TEST(SceneDestructionTest, DisableHooksOfATearDownSeeTheComponentAsBeingDestroyed) {
  struct Watcher : Component {
    // Points to a flag outside the engine, because it is read after the component is gone.
    bool* sawDestroying;
    explicit Watcher(bool* flag) : sawDestroying(flag) {}
    void OnDisable() override { *sawDestroying = IsBeingDestroyed(); }
  };
  bool sawDestroying = false;
  {
    Engine engine;
    engine.GetScene().CreateObject("w").AddComponent<Watcher>(&sawDestroying);
  }
  EXPECT_TRUE(sawDestroying);
}

// A component's OnEnable switches another object off, and that object's disable hook
// destroys the enabling component, or its object, at once: the scene keeps nothing of it
// listed, so neither the enabling call, nor the next frame, nor the tear-down reads its
// freed memory (the sanitizer build catches such a read).
TEST(SceneDestructionTest, EnableHookDestroyedAtOnceByWhatItSwitchesOff) {
  struct Switcher : Component {
    explicit Switcher(SceneObject& target) : target(&target) {}
    // Runs in the middle of being enabled, and the deed set off by SetActive may destroy this very
    // component before the call returns. Nothing of the component may be used after it.
    void OnEnable() override {
      if (SceneObject* object = target.Get()) object->SetActive(false);
    }
    Ref<SceneObject> target;
  };
  enum class Victim { Component, Object };
  enum class Entry { AddComponent, SetActive, SetEnabled };
  // Tries both victims with each of the three calls that can lead to OnEnable, six cases in all,
  // each on a fresh engine.
  for (Victim victim : {Victim::Component, Victim::Object}) {
    for (Entry entry : {Entry::AddComponent, Entry::SetActive, Entry::SetEnabled}) {
      SCOPED_TRACE(testing::Message() << "victim " << static_cast<int>(victim) << ", entry " << static_cast<int>(entry));
      Engine engine;
      Scene& scene = engine.GetScene();
      SceneObject& target = scene.CreateObject("target");
      SceneObject& carrier = scene.CreateObject("carrier");
      // Set before the switcher exists, so the deed looks it up when it runs and does nothing if
      // the carrier has none.
      target.AddComponent<test_support::SwitchOffDeed>().deed = [&] {
        if (victim == Victim::Object) {
          scene.DestroyImmediate(carrier);
        } else if (Switcher* switcher = carrier.GetComponent<Switcher>()) {
          scene.DestroyImmediate(*switcher);
        }
      };
      // On an inactive carrier AddComponent does not enable the switcher yet, which leaves the
      // deed to the entry under test.
      if (entry != Entry::AddComponent) carrier.SetActive(false);
      Switcher& added = carrier.AddComponent<Switcher>(target);
      const Ref<Switcher> switcher(&added);
      if (entry == Entry::SetEnabled) {
        // Disabled first, so that activating the carrier does not enable the switcher and
        // SetEnabled alone brings on OnEnable.
        added.SetEnabled(false);
        carrier.SetActive(true);
        added.SetEnabled(true);
      } else if (entry == Entry::SetActive) {
        carrier.SetActive(true);
      }
      EXPECT_FALSE(switcher.Alive());
      // The destruction must not undo the switching off that caused it.
      EXPECT_FALSE(target.ActiveSelf());
      engine.StepFrame();
    }
  }
}

// Kept on a roll, so that a freed one left there shows.
struct Ticker : Component {
  using RollKind = Ticker;
  void OnUpdate() override {}
};

// A destroy hook of an immediate tear-down, run on a child, adds to the dying parent that
// the tear-down has already passed: what it adds goes with the parent, unlisted, and an
// object it tries to move in stays where it was. Neither the roll nor the next frame nor
// the scene's tear-down meets any of it freed.
TEST(SceneDestructionTest, WhatATearDownsHooksAddGoesWithIt) {
  struct DestroyDeed : Component {
    // Has to be filled before the object is destroyed, since calling an empty std::function
    // throws.
    std::function<void()> deed;
    void OnDestroy() override { deed(); }
  };
  enum class Deed { AddComponent, CreateChild, AdoptObject };
  for (Deed deed : {Deed::AddComponent, Deed::CreateChild, Deed::AdoptObject}) {
    SCOPED_TRACE(static_cast<int>(deed));
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject& dying = scene.CreateObject("dying");
    SceneObject& other = scene.CreateObject("other");
    // Puts one ticker that is meant to survive on the roll, so the check at the end has exactly
    // one name to find.
    other.AddComponent<Ticker>();
    engine.StepFrame();
    // Stays empty in the adopt case, where nothing is added and the checks on the other object
    // matter instead.
    Ref<Component> added;
    // The deed sits on a child so that it runs while the parent is already being torn down but is
    // still there to be added to.
    scene.CreateObject("kid", &dying).AddComponent<DestroyDeed>().deed = [&] {
      switch (deed) {
        case Deed::AddComponent: added = &dying.AddComponent<Ticker>(); break;
        case Deed::CreateChild: added = &scene.CreateObject("late", &dying).AddComponent<Ticker>(); break;
        case Deed::AdoptObject: other.SetParent(&dying); break;
      }
    };
    const Ref<SceneObject> adopted(&other);
    scene.DestroyImmediate(dying);
    EXPECT_FALSE(added.Alive());
    // Stops the test if the object went down with the parent, because the lines below use it
    // directly.
    ASSERT_TRUE(adopted.Alive());
    EXPECT_TRUE(other.IsRoot());
    EXPECT_FALSE(other.IsBeingDestroyed());
    std::vector<std::string> enrolled;
    // A ticker added by the deed would appear here as a second name if it had been left on the
    // roll.
    scene.ForEachEnrolled<Ticker>([&](Ticker& ticker) { enrolled.push_back(ticker.Name()); });
    EXPECT_EQ(enrolled, std::vector<std::string>{"other"});
    engine.StepFrame();
  }
}

}  // namespace
}  // namespace host
