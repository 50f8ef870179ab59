/*
 * Tests two ways of sending events: a messenger keyed by strings, where a name is tied to one
 * listener signature, and GlobalEvents, keyed by an enum, with a component that subscribes for its
 * object. Most tests register recorders, send an event and compare what arrived and in which
 * order. The two differ when a listener changes the list during a send: the messenger works on a
 * snapshot and carries on, while GlobalEvents stops with an exception. Both keep their listeners
 * in static tables, so the fixtures empty these around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "lib/utility/general/messengers/global_events.h"
#include "lib/utility/general/messengers/x_messenger.h"

using namespace Kovra::Utils::XMessenger;
using Kovra::Utils::X27274::GlobalEventHandler;
using Kovra::Utils::X27274::GlobalEvents;

namespace {

struct Recorder {
  std::vector<std::string> seen;
  void OnText(const std::string& text) { seen.push_back(text); }
  void OnInt(int value) { seen.push_back(std::to_string(value)); }
  void OnNothing() { seen.push_back("-"); }
  int One() { return 1; }
  int Two() { return 2; }
  int Three() { return 3; }
};

class MessengerTest : public ::testing::Test {
 protected:
  // The table is static and its listeners point at recorders that die with the test, so it is
  // emptied before and after.
  void SetUp() override { XMessengerInternal::Clear(); }
  void TearDown() override { XMessengerInternal::Clear(); }
  Recorder recorder;
};

TEST_F(MessengerTest, ListenersOfOneNameShareOneSignature) {
  using Text = Messenger<const std::string&>;
  using Number = Messenger<int>;
  Text::AddListener("msg", Text::Listener::Bind<&Recorder::OnText>(&recorder));
  Recorder other;
  Text::AddListener("msg", Text::Listener::Bind<&Recorder::OnText>(&other));
  try {
    // The name already holds text listeners, so an int listener is refused. The refusal leaves the
    // list as it was, and the broadcast below still reaches both recorders.
    Number::AddListener("msg", Number::Listener::Bind<&Recorder::OnInt>(&recorder));
    FAIL();
  } catch (const XMessengerInternal::ListenerException& e) {
    // Searching backwards from position 0 can match at the start alone, so this tests for a prefix
    // and leaves the type names after it open.
    EXPECT_EQ(std::string(e.what()).rfind(
                  "Attempting to add listener with inconsistent signature for event type msg. Current listeners have "
                  "type ",
                  0),
              0u);
  }
  Text::Broadcast("msg", "hello");
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"hello"}));
  EXPECT_EQ(other.seen, (std::vector<std::string>{"hello"}));
  // A broadcast with the wrong argument type fails on the cast, not with a BroadcastException.
  EXPECT_THROW(Number::Broadcast("msg", 3), System::InvalidCastException);
}

TEST_F(MessengerTest, RemovingTheLastListenerRemovesTheName) {
  // Bound once and used for both calls, so that removal finds the very listener that was added.
  const auto listener = XMessenger::Listener::Bind<&Recorder::OnNothing>(&recorder);
  XMessenger::AddListener("ping", listener);
  XMessenger::RemoveListener("ping", listener);
  EXPECT_FALSE(XMessengerInternal::HasEntry("ping"));
  try {
    // By default a broadcast demands a listener and throws when the name has none.
    XMessenger::Broadcast("ping");
    FAIL();
  } catch (const XMessengerInternal::BroadcastException& e) {
    EXPECT_STREQ(e.what(), "Broadcasting message ping but no listener found.");
  }
  // The same broadcast passes quietly once the caller says that no listener is needed.
  XMessenger::Broadcast("ping", XMessengerMode::DONT_REQUIRE_LISTENER);
  try {
    // Removing from a name without an entry throws as well; it is not ignored.
    XMessenger::RemoveListener("ping", listener);
    FAIL();
  } catch (const XMessengerInternal::ListenerException& e) {
    EXPECT_STREQ(e.what(),
                 "Attempting to remove listener for type ping but Messenger doesn't know about this event type.");
  }
}

TEST_F(MessengerTest, AnAbsentListenerLeavesAnEmptyList) {
  // An empty listener still creates the entry, so the name is known but holds nothing to call.
  // That state has its own messages: the broadcast complains about the signature instead of a
  // missing listener, and the removal about a null listener.
  XMessenger::AddListener("void", XMessenger::Listener());
  try {
    XMessenger::Broadcast("void");
    FAIL();
  } catch (const XMessengerInternal::BroadcastException& e) {
    EXPECT_STREQ(e.what(), "Broadcasting message void but listeners have a different signature than the broadcaster.");
  }
  try {
    XMessenger::RemoveListener("void", XMessenger::Listener::Bind<&Recorder::OnNothing>(&recorder));
    FAIL();
  } catch (const XMessengerInternal::ListenerException& e) {
    EXPECT_STREQ(e.what(), "Attempting to remove listener with for event type void but current listener is null.");
  }
}

TEST_F(MessengerTest, ResultsReachTheReceiverRightAfterEachListener) {
  std::vector<std::string> order;
  struct Tagged {
    std::vector<std::string>* order;
    int value;
    int Call() {
      order->push_back("listener" + std::to_string(value));
      return value;
    }
  };
  Tagged a{&order, 1}, b{&order, 2}, c{&order, 3};
  for (Tagged* t : {&a, &b, &c}) XMessenger::AddListener<int>("sum", XMessenger::ResultListener<int>::Bind<&Tagged::Call>(t));
  // The receiver runs once per listener, straight after it, instead of getting the results
  // together at the end. Interleaving both kinds of entry in one list makes this visible.
  XMessenger::Broadcast<int>("sum", [&](int result) { order.push_back("result" + std::to_string(result)); });
  EXPECT_EQ(order, (std::vector<std::string>{"listener1", "result1", "listener2", "result2", "listener3", "result3"}));
}

TEST_F(MessengerTest, BroadcastsWorkOnASnapshot) {
  using Number = Messenger<int>;
  Recorder late;
  // Adds another listener while the broadcast that called it is still running.
  struct Adder {
    Recorder* late;
    void Add(int) { Number::AddListener("n", Number::Listener::Bind<&Recorder::OnInt>(late)); }
  } adder{&late};
  Number::AddListener("n", Number::Listener::Bind<&Adder::Add>(&adder));
  Number::Broadcast("n", 1);
  EXPECT_TRUE(late.seen.empty());
  // The list is now Adder and late, and this broadcast adds late a second time. It still hears a
  // single "2", because the new entry is not part of the running snapshot.
  Number::Broadcast("n", 2);
  EXPECT_EQ(late.seen, (std::vector<std::string>{"2"}));
}

class GlobalEventsTest : public ::testing::Test {
 protected:
  // The subscriptions are static too and hold pointers into the tests' local objects.
  void SetUp() override { GlobalEvents::Clear(); }
  void TearDown() override { GlobalEvents::Clear(); }
};

TEST_F(GlobalEventsTest, SubscribeInvokeAndUnsubscribe) {
  Recorder r;
  const auto handler = GlobalEvents::EventHandler::Bind<&Recorder::OnNothing>(&r);
  GlobalEvents::Subscribe(GlobalEvents::Events::RESET_UI, handler);
  // Duplicates are kept: one Invoke calls the handler twice. Unsubscribe removes one of the two,
  // so the next Invoke brings the total to 3.
  GlobalEvents::Subscribe(GlobalEvents::Events::RESET_UI, handler);
  GlobalEvents::Invoke(GlobalEvents::Events::RESET_UI);
  EXPECT_EQ(r.seen.size(), 2u);
  GlobalEvents::Unsubscribe(GlobalEvents::Events::RESET_UI, handler);
  GlobalEvents::Invoke(GlobalEvents::Events::RESET_UI);
  EXPECT_EQ(r.seen.size(), 3u);
  // An event without subscribers is simply skipped.
  GlobalEvents::Invoke(GlobalEvents::Events::PLAYFAB_BANNED);
  host::LogCapture log;
  // Unsubscribing a handler from an event it is not subscribed to logs an error and does not
  // throw.
  GlobalEvents::Unsubscribe(GlobalEvents::Events::PHOTON_FAILED, handler);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error,
                           "Trying to unsubscribe from event PHOTON_FAILED, but it's not subscribed to!"));
}

TEST_F(GlobalEventsTest, AHandlerChangingTheListStopsTheWalk) {
  Recorder after;
  // Subscribes from inside a running Invoke. The change is noticed once this handler returns, so
  // the one after it is not reached.
  struct Changer {
    Recorder* after;
    void Run() { GlobalEvents::Subscribe(GlobalEvents::Events::RESET_UI, GlobalEvents::EventHandler::Bind<&Recorder::OnNothing>(after)); }
  } changer{&after};
  GlobalEvents::Subscribe(GlobalEvents::Events::RESET_UI, GlobalEvents::EventHandler::Bind<&Changer::Run>(&changer));
  GlobalEvents::Subscribe(GlobalEvents::Events::RESET_UI, GlobalEvents::EventHandler::Bind<&Recorder::OnNothing>(&after));
  EXPECT_THROW(GlobalEvents::Invoke(GlobalEvents::Events::RESET_UI), System::InvalidOperationException);
  EXPECT_TRUE(after.seen.empty());
}

// A callback that destroys, at once, its own handler's object, a sibling's or the parent:
// a destroyed handler unsubscribes, which ends the walk as any change of the list does.
TEST_F(GlobalEventsTest, ACallbackDestroyingItsObjectItsSiblingOrItsParentEndsTheWalk) {
  // Each round builds its own engine, because the objects of the round before are partly
  // destroyed.
  for (const char* victim : {"own", "sibling", "parent"}) {
    SCOPED_TRACE(victim);
    host::Engine engine;
    host::Scene& scene = engine.GetScene();
    auto& parent = scene.CreateObject("parent");
    auto& own = scene.CreateObject("own", &parent);
    auto& sibling = scene.CreateObject("sibling", &parent);
    std::vector<std::string> reached;
    static const char kTag = 0;
    // The handlers subscribe in this order, which is also the order in which Invoke calls them.
    for (host::SceneObject* object : {&parent, &own, &sibling}) {
      auto& handler = object->AddComponent<GlobalEventHandler>(GlobalEvents::Events::RESET_UI, true);
      handler.Callbacks().Add(host::Delegate<void()>::FromCallable(
          object, &kTag, [&reached, name = object->Name()] { reached.push_back(name); }));
    }
    host::SceneObject& target = std::string_view(victim) == "own"       ? own
                                : std::string_view(victim) == "sibling" ? sibling
                                                                        : parent;
    // A plain reference would dangle after the destruction; the Ref can still be asked whether its
    // object is alive.
    const host::Ref<host::SceneObject> targetRef(&target);
    // Added after the recording callback of the same handler, so "own" is noted before anything is
    // destroyed.
    own.GetComponent<GlobalEventHandler>()->Callbacks().Add(host::Delegate<void()>::FromCallable(
        &target, &targetRef, [&scene, targetRef] { scene.DestroyImmediate(*targetRef); }));
    EXPECT_THROW(GlobalEvents::Invoke(GlobalEvents::Events::RESET_UI), System::InvalidOperationException);
    // The sibling is missing in all three rounds, even when it was not the victim, because the
    // walk ends as soon as the list has changed.
    EXPECT_EQ(reached, (std::vector<std::string>{"parent", "own"}));
    EXPECT_FALSE(targetRef.Alive());
  }
}

TEST_F(GlobalEventsTest, HandlerComponentFollowsEnableAndDisable) {
  host::Engine engine;
  auto& object = engine.GetScene().CreateObject("listener");
  // With false, the subscription follows the component's enabled state.
  auto& handler = object.AddComponent<GlobalEventHandler>(GlobalEvents::Events::RESET_UI, false);
  int calls = 0;
  handler.Callbacks().Add(host::Delegate<void()>::FromCallable(&calls, &calls, [&] { ++calls; }));
  EXPECT_TRUE(handler.IsSubscribed());
  GlobalEvents::Invoke(GlobalEvents::Events::RESET_UI);
  EXPECT_EQ(calls, 1);
  {
    host::LogCapture log;
    // A second Subscribe is reported and adds nothing: disabling the component once, below, is
    // enough to silence it.
    handler.Subscribe();
    EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Attempting to re-subscribe!"));
  }
  handler.SetEnabled(false);
  GlobalEvents::Invoke(GlobalEvents::Events::RESET_UI);
  EXPECT_EQ(calls, 1);

  // With true, the handler stays subscribed while disabled, and destroying it is what ends the
  // subscription.
  auto& always = object.AddComponent<GlobalEventHandler>(GlobalEvents::Events::RESET_UI, true);
  always.SetEnabled(false);
  EXPECT_TRUE(always.IsSubscribed());
  engine.GetScene().DestroyImmediate(always);
  host::LogCapture log;
  // Both handlers are off the list by now, so this Invoke must finish without logging an error.
  GlobalEvents::Invoke(GlobalEvents::Events::RESET_UI);
  EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
}

}  // namespace
