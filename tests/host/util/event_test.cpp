/*
 * Covers handler equality, event order and the lifetime of bound components. Listeners write
 * numbers to a shared vector, so its contents show which handlers ran, in what order and with what
 * argument. Equality matters because Remove finds its entry by it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/util/event.h"

namespace host {
namespace {

// Encodes listener and argument in one number: id 2 hearing 1 gives 201, and Other gives the
// negative.
struct Listener {
  std::vector<int>* calls;
  int id;
  void Hear(int value) { calls->push_back(id * 100 + value); }
  void Other(int value) { calls->push_back(-(id * 100 + value)); }
};

using IntEvent = Event<int>;

TEST(DelegateTest, EqualWhenSameMethodOnSameObject) {
  std::vector<int> calls;
  Listener a{&calls, 1}, b{&calls, 2};
  auto aHear = IntEvent::Handler::Bind<&Listener::Hear>(&a);
  EXPECT_EQ(aHear, IntEvent::Handler::Bind<&Listener::Hear>(&a));
  EXPECT_FALSE(aHear == IntEvent::Handler::Bind<&Listener::Hear>(&b));
  EXPECT_FALSE(aHear == IntEvent::Handler::Bind<&Listener::Other>(&a));
  int tag = 0;
  auto lambda = IntEvent::Handler::FromCallable(&a, &tag, [&](int v) { calls.push_back(v); });
  // Two different lambdas compare equal because the object and the tag's address identify a
  // callable, not its code. The tag must therefore be the same variable in both.
  EXPECT_EQ(lambda, IntEvent::Handler::FromCallable(&a, &tag, [](int) {}));
  EXPECT_FALSE(lambda == aHear);
}

TEST(EventTest, RemoveTakesTheLastEqualAndRaiseWorksOnASnapshot) {
  std::vector<int> calls;
  Listener a{&calls, 1}, b{&calls, 2};
  IntEvent event;
  event.Raise(0);  // empty does nothing
  auto aHear = IntEvent::Handler::Bind<&Listener::Hear>(&a);
  auto bHear = IntEvent::Handler::Bind<&Listener::Hear>(&b);
  event.Add(aHear);
  event.Add(bHear);
  event.Add(aHear);
  EXPECT_TRUE(event.Remove(aHear));
  event.Raise(5);
  // From a, b, a the last a was removed. Removing the first would have given 205, 105.
  EXPECT_EQ(calls, (std::vector<int>{105, 205}));

  calls.clear();
  int tag = 0;
  event.Clear();
  event.Add(IntEvent::Handler::FromCallable(&event, &tag, [&](int) {
    event.Remove(bHear);  // removed during the raise: still called this time
    event.Add(aHear);     // added during the raise: not called this time
  }));
  event.Add(bHear);
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{201}));
  // Other was never added, and a different handler on the same object does not match.
  EXPECT_FALSE(event.Remove(IntEvent::Handler::Bind<&Listener::Other>(&b)));
}

TEST(EventTest, HandlerOfDestroyedComponentIsNeverCalled) {
  struct Hearer : Component {
    int heard = 0;
    void Hear(int) { ++heard; }
  };
  Engine engine;
  SceneObject& object = engine.GetScene().CreateObject("h");
  Hearer& hearer = object.AddComponent<Hearer>();
  IntEvent event;
  event.Add(IntEvent::Handler::Bind<&Hearer::Hear>(&hearer));
  event.Raise(1);
  EXPECT_EQ(hearer.heard, 1);
  engine.GetScene().DestroyImmediate(object);
  event.Raise(2);  // must not touch freed memory; the sanitizer build checks it
  // The dead handler is no longer counted after the raise. `hearer` is not read again, since its
  // object is gone.
  EXPECT_EQ(event.Count(), 0u);
}

}  // namespace
}  // namespace host
