/*
 * Runs Singo and the plainer Singleton inside a real engine and scene. The tests follow me()
 * through its possible answers: the living instance, a new one made below a shared holder, or null
 * after a quit or during construction. Log captures are opened at the point from which entries
 * matter, so their position in a test is part of what it checks. The classes below are separate
 * singletons, each with an instance of its own.
 */
#include "core/singletons/singo.h"

#include <gtest/gtest.h>

#include "core/singletons/singleton.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"

namespace singo_test {

class ScoreKeeper : public Singo<ScoreKeeper> {};
class SpeedKeeper : public Singo<SpeedKeeper> {};
class Follower : public Singleton<Follower> {};

// Reads `me` from its own creation step, before and after the base's step, as managers
// do when they set themselves up.
class SelfReader : public Singo<SelfReader> {
 public:
  SelfReader* before = nullptr;
  SelfReader* after = nullptr;

 protected:
  // The two answers are stored instead of checked here, so that the test can compare them with the
  // finished object.
  void OnCreate() override {
    before = me();
    Singo<SelfReader>::OnCreate();
    after = me();
  }
};

// Reads `me` from its constructor, before the scene can know it.
class EagerReader : public Singo<EagerReader> {
 public:
  // The member's default null is set before this body runs, so the stored answer is not
  // overwritten afterwards.
  EagerReader() { early = me(); }
  EagerReader* early = nullptr;
};

class SingoTest : public ::testing::Test {
 protected:
  // Has to stay above scene: members are initialised in the order of declaration, and scene is
  // bound from the engine.
  host::Engine engine;
  host::Scene& scene = engine.GetScene();
};

TEST_F(SingoTest, InstanceOnARootObjectIsFoundMadePersistentAndNothingIsLogged) {
  host::SceneObject& object = scene.CreateObject("Score");
  ScoreKeeper& placed = object.AddComponent<ScoreKeeper>();
  // Opened after the component is placed, so the empty log speaks for the lookup alone.
  host::LogCapture capture;
  EXPECT_EQ(ScoreKeeper::me(), &placed);
  EXPECT_TRUE(object.IsPersistent());
  EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(SingoTest, InstanceBelowAParentIsFoundButLeftWhereItIs) {
  host::SceneObject& parent = scene.CreateObject("Managers");
  host::SceneObject& object = scene.CreateObject("Score", &parent);
  ScoreKeeper& placed = object.AddComponent<ScoreKeeper>();
  EXPECT_EQ(ScoreKeeper::me(), &placed);
  // Persistence is given to root objects; this one keeps its parent and stays an ordinary scene
  // object.
  EXPECT_FALSE(object.IsPersistent());
}

TEST_F(SingoTest, MissingInstanceIsCreatedUnderTheSharedHolder) {
  host::LogCapture capture;
  EXPECT_FALSE(ScoreKeeper::isInScene());
  // Has to come before the first me(), which adds the holder as a root.
  EXPECT_EQ(scene.RootCount(), 0u) << "isInScene creates nothing";

  ScoreKeeper* score = ScoreKeeper::me();
  SpeedKeeper* speed = SpeedKeeper::me();
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->Object().Name(), "[singleton] singo_test::ScoreKeeper");
  host::SceneObject* holder = scene.FindObjectByName("SingletonHolder");
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->IsPersistent());
  EXPECT_EQ(score->Object().Parent(), holder);
  EXPECT_EQ(speed->Object().Parent(), holder);
  EXPECT_EQ(ScoreKeeper::me(), score);
  EXPECT_TRUE(ScoreKeeper::isInScene());

  // One entry for each of the two creations; the repeated me() and isInScene() add none.
  EXPECT_EQ(capture.Entries().size(), 2u);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal,
                               "[#Singleton] No object of type : singo_test::ScoreKeeper found in scene. Creating"));
}

TEST_F(SingoTest, SecondInstanceRemovesItsWholeObject) {
  ScoreKeeper& first = scene.CreateObject("First").AddComponent<ScoreKeeper>();
  host::SceneObject& other = scene.CreateObject("Other");
  host::LogCapture capture;
  other.AddComponent<ScoreKeeper>();
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal,
                               "[SINGLETON]Duplicate instance of singo_test::ScoreKeeper found. Removing Other and gameobject"));
  // The duplicate is reported as soon as it is added, but its object is looked up only after a
  // full frame, which leaves time for a deferred removal.
  engine.StepFrame();
  EXPECT_EQ(scene.FindObjectByName("Other"), nullptr);
  EXPECT_EQ(ScoreKeeper::me(), &first);
}

TEST_F(SingoTest, AfterQuitALiveInstanceIsKeptButNoneIsMadeAgain) {
  ScoreKeeper& placed = scene.CreateObject("Score").AddComponent<ScoreKeeper>();
  // The quit comes while the instance is alive. That separates two cases: a living instance is
  // still returned in silence, and the refusal starts only once it is gone.
  engine.Quit();
  {
    host::LogCapture capture;
    EXPECT_EQ(ScoreKeeper::me(), &placed);
    EXPECT_TRUE(capture.Entries().empty());
  }
  // Removed on the spot and not at the end of a frame, so the very next me() already finds no
  // instance.
  scene.DestroyImmediate(placed.Object());
  host::LogCapture capture;
  EXPECT_EQ(ScoreKeeper::me(), nullptr);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning,
                               "[#Singleton] Instance 'singo_test::ScoreKeeper' already destroyed on "
                               "application quit. Won't create again - returning null."));
  EXPECT_EQ(scene.FindObjectByName("SingletonHolder"), nullptr);
}

TEST_F(SingoTest, QuitOfAnEarlierRunDoesNotStopTheNextRun) {
  scene.CreateObject("Score").AddComponent<ScoreKeeper>();
  engine.Quit();
  // The fixture's engine still exists at this point, so starting another one is what has to lift
  // the refusal left by the quit.
  host::Engine nextRun;
  host::LogCapture capture;
  EXPECT_NE(ScoreKeeper::me(), nullptr);
}

TEST_F(SingoTest, ASingletonAskingForItselfWhileBeingCreatedGetsItself) {
  host::LogCapture capture;
  SelfReader* created = SelfReader::me();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->before, created);
  EXPECT_EQ(created->after, created);
  // The created instance has to go before the second half, or the placed one would be taken for a
  // duplicate.
  scene.DestroyImmediate(created->Object());

  SelfReader& placed = scene.CreateObject("Placed").AddComponent<SelfReader>();
  EXPECT_EQ(placed.before, &placed);
  EXPECT_EQ(placed.after, &placed);
  // The capture spans both ways of coming into being, created by me() and placed by hand.
  EXPECT_EQ(capture.Count(host::LogLevel::Error), 0u);
}

TEST_F(SingoTest, AnInstanceTheLookupCannotSeeIsStillTheInstance) {
  // Made after the quit, when no lookup runs any more: alive, so it is the instance.
  SelfReader* first = SelfReader::me();
  engine.Quit();
  // Without this the late instance would be a duplicate of the first and lose its object.
  scene.DestroyImmediate(first->Object());
  SelfReader& late = scene.CreateObject("Late").AddComponent<SelfReader>();
  EXPECT_EQ(late.after, &late);
  EXPECT_EQ(SelfReader::me(), &late);

  // Below an object on its way out: recorded as it is, and no second one is made.
  host::Engine nextRun;
  host::Scene& next = nextRun.GetScene();
  host::SceneObject& leaving = next.CreateObject("Leaving");
  next.Destroy(leaving);
  // The parent can still take a child because Destroy does not remove it at once. The holder check
  // below then shows that me() accepted this instance instead of making another.
  ScoreKeeper& inside = next.CreateObject("Inside", &leaving).AddComponent<ScoreKeeper>();
  EXPECT_EQ(ScoreKeeper::me(), &inside);
  EXPECT_EQ(next.FindObjectByName("SingletonHolder"), nullptr);
}

TEST_F(SingoTest, AskingFromTheConstructorIsAnErrorNotASecondCreation) {
  host::LogCapture capture;
  EagerReader* created = EagerReader::me();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->early, nullptr);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error,
                               "[#Singleton] Instance 'singo_test::EagerReader' asked for while it is being "
                               "created, before it can be found - returning null."));
  // A count of one shows that the inner me() began no second creation; the outer call still
  // completed and its result stays the instance.
  EXPECT_EQ(scene.CountActive<EagerReader>(), 1u);
  EXPECT_EQ(EagerReader::me(), created);
}

TEST_F(SingoTest, PlainSingletonHoldsTheLastInstanceCreated) {
  // Unlike me(), asking here creates nothing, so the answer is null until a component has been
  // added.
  EXPECT_EQ(Follower::Istance(), nullptr);
  Follower& first = scene.CreateObject("A").AddComponent<Follower>();
  Follower& second = scene.CreateObject("B").AddComponent<Follower>();
  EXPECT_EQ(Follower::Istance(), &second);
  engine.StepFrame();
  EXPECT_NE(scene.FindObjectByName("A"), nullptr) << "the earlier one is not destroyed";
  EXPECT_NE(&first, Follower::Istance());
}

}  // namespace singo_test
