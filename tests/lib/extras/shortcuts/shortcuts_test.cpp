/*
 * Small event and lifetime helpers are exercised here: trigger walls, reference watching, signals,
 * a default-backed data asset and a scene singleton. Callbacks mostly land in a Counter, so a test
 * can tell how often something fired as well as whether it did. Several cases destroy an owner
 * first and then use what it handed out, which has to act as empty or do nothing. The walls work
 * in cycles: create triggers, invoke each at least once, fire, then start again from zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "lib/extras/shortcuts/shortcuts.h"

namespace {

using Morvane::Library::Actions::Trigger;
using Morvane::Library::Actions::TriggerWall;
using Morvane::Library::JSignal::JSignalExtensions;
using Morvane::Library::Zidovaz::ReferenceChangesListenator;

struct Counter : host::Tracked {
  int fired = 0;
  int toNull = 0;
  int toAnother = 0;
  std::vector<int> payloads;
  void Fired() { ++fired; }
  void ToNull() { ++toNull; }
  void ToAnother() { ++toAnother; }
  void Payload(int value) { payloads.push_back(value); }
};

TEST(TriggerWall, FiresOnceWhenEveryTriggerOfTheCycleWasInvoked) {
  Counter counter;
  // Runs both invocation orders, since the wall must wait for all triggers and not just for the
  // last one created.
  for (bool reversed : {false, true}) {
    TriggerWall wall;
    // The counter outlives each round's wall, so it is set back by hand.
    counter.fired = 0;
    wall.OnWallFired.Add(host::Delegate<void()>::Bind<&Counter::Fired>(&counter));
    Trigger a = wall.CreateTrigger();
    Trigger b = wall.CreateTrigger();
    (reversed ? b : a).Invoke();
    (reversed ? b : a).Invoke();  // twice counts once
    EXPECT_EQ(counter.fired, 0);
    // A trigger converts to a plain action, and calling that counts as invoking the trigger.
    std::function<void()> asAction = reversed ? a : b;
    asAction();
    EXPECT_EQ(counter.fired, 1);
    // Firing closes the cycle and clears both counts, so the wall can be used again.
    EXPECT_EQ(wall.DefinedCount(), 0u);
    EXPECT_EQ(wall.InvokedCount(), 0u);

    // A trigger of the finished cycle cannot hold the next one shut.
    Trigger c = wall.CreateTrigger();
    // The old trigger is ignored. The new cycle waits for c alone, and the count goes from 1 to 2.
    a.Invoke();
    c.Invoke();
    EXPECT_EQ(counter.fired, 2);
  }
  TriggerWall empty;
  empty.OnWallFired.Add(host::Delegate<void()>::Bind<&Counter::Fired>(&counter));
  // Resetting a wall with no triggers must not count as completing it; 2 is left over from the
  // loop's last round.
  empty.Reset();
  EXPECT_EQ(counter.fired, 2);
}

TEST(TriggerWall, ATriggerThatOutlivesItsWallDoesNothing) {
  // Optional, so that the trigger can be filled inside the block and still exist after the wall is
  // gone.
  std::optional<Trigger> trigger;
  {
    TriggerWall wall;
    trigger = wall.CreateTrigger();
  }
  trigger->Invoke();
  std::function<void()> asAction = *trigger;
  asAction();
}

TEST(PowerMediator, AViewDestroyedBeforeItsMediatorReadsAsNone) {
  host::Engine engine;
  PowerMediator<host::Component> mediator;
  host::Component& view = engine.GetScene().CreateObject("view").AddComponent<host::Component>();
  mediator.view = &view;
  EXPECT_EQ(mediator.view.Get(), &view);
  // The mediator is not told about the destruction; its reference has to notice by itself and give
  // null instead of a dangling pointer.
  engine.GetScene().DestroyImmediate(view);
  EXPECT_EQ(mediator.view.Get(), nullptr);
}

TEST(TriggerWall, WallsNeverShareAnId) {
  TriggerWall first;
  TriggerWall second;
  Counter counter;
  second.OnWallFired.Add(host::Delegate<void()>::Bind<&Counter::Fired>(&counter));
  first.CreateTrigger();
  Trigger mine = second.CreateTrigger();
  // Belongs to the first wall, whose earlier trigger was never invoked. Invoking it must leave the
  // second wall, the only one with a listener, untouched.
  Trigger other = first.CreateTrigger();
  other.Invoke();
  EXPECT_EQ(counter.fired, 0);
  mine.Invoke();
  EXPECT_EQ(counter.fired, 1);
}

TEST(ReferenceChangesListenator, ReportsEmptyAndOtherObjects) {
  Counter counter;
  int a = 0;
  int b = 0;
  ReferenceChangesListenator listenator(&a);
  listenator.ReferenceChangedToNull.Add(host::Delegate<void()>::Bind<&Counter::ToNull>(&counter));
  listenator.ReferenceChangedToAnother.Add(host::Delegate<void()>::Bind<&Counter::ToAnother>(&counter));
  listenator.CheckInstanceChanges(&a);
  EXPECT_EQ(counter.toAnother + counter.toNull, 0);
  listenator.CheckInstanceChanges(nullptr);
  // Repeating the same state is no change, so null is reported once.
  listenator.CheckInstanceChanges(nullptr);
  EXPECT_EQ(counter.toNull, 1);
  // Going from null to an object counts as another object, and so does going from a to b, which
  // makes two.
  listenator.CheckInstanceChanges(&a);
  listenator.CheckInstanceChanges(&b);
  EXPECT_EQ(counter.toAnother, 2);
}

TEST(JSignalExtensions, ForwardToTheBusOfThePayloadTypes) {
  Counter counter;
  // Kept in a variable because removal needs a delegate equal to the one added.
  const auto listener = host::Delegate<void(int)>::Bind<&Counter::Payload>(&counter);
  JSignalExtensions::AddListener<int>(812401, listener);
  JSignalExtensions::Fire<int>(812401, 7);
  // Without a payload type this goes to a different bus, and firing with no listener is allowed.
  JSignalExtensions::Fire(812402);  // nobody listens
  JSignalExtensions::RemoveListener<int>(812401, listener);
  JSignalExtensions::Fire<int>(812401, 8);
  EXPECT_EQ(counter.payloads, std::vector<int>{7});
}

// Passing itself as the template argument gives each asset type its own instance.
struct Tuning : Morvane::Library::DataAssetSingo<Tuning> {
  int speed = 3;
  int created = 0;
  void OnCreate() override { ++created; }
};
void from_json(const nlohmann::json& json, Tuning& t) { t.speed = json.at("speed").get<int>(); }

TEST(DataAssetSingo, WithoutAResourceUsesDefaultsOnce) {
  // The capture must be open before the first use of Tuning, because the warning is written only
  // when the instance is made. The second call returns the same object without another warning.
  host::LogCapture log;
  Tuning& first = Tuning::Instance();
  Tuning& again = Tuning::Instance();
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(first.created, 1);
  EXPECT_EQ(first.speed, 3);
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "No instance of Tuning found, using default values"));
}

struct Doubler : Morvane::Library::JSignal::Commands::JCommandResult<int, int> {
  int Execute(int value) override { return value * 2; }
};

TEST(SmallShortcuts, CommandsAndSceneIndex) {
  Doubler doubler;
  // Called through the base to show that the override is reached by virtual dispatch.
  Morvane::Library::JSignal::Commands::JCommandResult<int, int>& command = doubler;
  EXPECT_EQ(command.Execute(21), 42);
  // With no argument the sequence starts at 0; otherwise the result is the given index plus one.
  EXPECT_EQ(k::Scenes::nextSceneIndex(), 0);
  EXPECT_EQ(k::Scenes::nextSceneIndex(2), 3);
  EXPECT_STREQ(k::Scenes::MAIN_SCENE, "MainScene");
}

}  // namespace

namespace {

struct Hud : SingletonMonos<Hud> {};

TEST(SingletonMonos, TheLatestInstanceWins) {
  host::Engine engine;
  EXPECT_EQ(Hud::Istance(), nullptr);
  Hud& first = engine.GetScene().CreateObject("hud").AddComponent<Hud>();
  EXPECT_EQ(Hud::Istance(), &first);
  Hud& second = engine.GetScene().CreateObject("hud2").AddComponent<Hud>();
  EXPECT_EQ(Hud::Istance(), &second);
  engine.GetScene().DestroyImmediate(second.Object());
  // The first Hud is still alive, but the singleton does not fall back to it.
  EXPECT_EQ(Hud::Istance(), nullptr);  // a destroyed instance reads as none
}

}  // namespace
