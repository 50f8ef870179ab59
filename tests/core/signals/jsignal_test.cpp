/*
 * Checks the order and lifetime rules of signal delivery, mostly by comparing a log of listener
 * calls. Signals with the same payload types share one bus and are told apart by their ids. A fire
 * fixes its listeners when it starts and queues their calls; a fire nested on the same bus queues
 * behind them and works everything off before returning, while another bus delivers at once.
 * Listeners are compared by owner and method, and those whose owner has died are skipped.
 */
#include "core/signals/jsignal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/signals/sig.h"
#include "tests/core/signals/probe.h"

namespace {

using Morvane::Library::JSignal::JSignal;
using Morvane::Library::JSignal::Sig;
using Morvane::Library::JSignal::Reserved::IntComparer;
using core_test::Log;
using core_test::Probe;

using Listener = JSignal<>::Listener;
using IntListener = JSignal<int>::Listener;

// Builds a new listener on each call. Adding and removing still match, because equality rests on
// the object and the method.
Listener Of(Probe& p) { return Listener::Bind<&Probe::On>(&p); }
IntListener IntOf(Probe& p) { return IntListener::Bind<&Probe::OnInt>(&p); }

// A listener that runs an action of the test, identified by the probe it logs as.
struct Actor : Probe {
  using Probe::Probe;
  void On() {
    log->push_back(name);
    if (action) action();
  }
  void OnInt(int value) {
    log->push_back(name + std::to_string(value));
    if (action) action();
  }
  std::function<void()> action;
};

// The overload for Actor is the closer match for an Actor; without it the Probe version would bind
// Probe::On and the action would not run.
Listener Of(Actor& a) { return Listener::Bind<&Actor::On>(&a); }
IntListener IntOf(Actor& a) { return IntListener::Bind<&Actor::OnInt>(&a); }

class SignalBusTest : public ::testing::Test {
 protected:
  // Both have an empty payload and so share a bus, which the tests on nested fires depend on.
  Sig<> x{true};
  Sig<> y{true};
  Log log;
  Actor a{"A", log};
  Probe b{"B", log};
  Probe c{"C", log};
};

TEST_F(SignalBusTest, ListenerMadeAnewFromSameObjectAndMethodIsOneEntry) {
  x.AddListener(Of(a));
  x.AddListener(Of(a));  // rebuilt, equal
  x.AddListener(Of(b));
  x.Fire();
  EXPECT_EQ(log, (Log{"A", "B"}));

  log.clear();
  x.RemoveListener(Of(a));
  x.Fire();
  EXPECT_EQ(log, (Log{"B"}));
}

TEST_F(SignalBusTest, OneListenerOnTwoIdsIsCalledForEach) {
  x.AddListener(Of(b));
  // The subscription belongs to the id, so the same listener on another signal is a separate
  // entry.
  y.AddListener(Of(b));
  x.Fire();
  y.Fire();
  EXPECT_EQ(log, (Log{"B", "B"}));
}

TEST_F(SignalBusTest, RemovingUnknownListenersAndFiringUnusedIdsChangeNothing) {
  Sig<> unused{true};
  unused.RemoveListener(Of(b));
  unused.Fire();
  x.AddListener(Of(b));
  x.RemoveListener(Of(c));
  x.Fire();
  EXPECT_EQ(log, (Log{"B"}));

  log.clear();
  x.RemoveListener(Of(b));
  x.Fire();
  EXPECT_TRUE(log.empty());
  // A signal whose last listener was removed takes new ones as before.
  x.AddListener(Of(c));
  x.Fire();
  EXPECT_EQ(log, (Log{"C"}));
}

TEST_F(SignalBusTest, ListenersOfAFireAreFixedWhenItStarts) {
  Probe d{"D", log};
  x.AddListener(Of(a));
  x.AddListener(Of(b));
  x.AddListener(Of(c));
  // These changes are made while the calls to B and C are pending, so they count from the next
  // fire on.
  a.action = [&] {
    x.RemoveListener(Of(c));
    x.AddListener(Of(d));
  };
  x.Fire();
  EXPECT_EQ(log, (Log{"A", "B", "C"})) << "removed C still called, added D not yet";

  log.clear();
  // Without this the second fire would change the list again.
  a.action = nullptr;
  x.Fire();
  EXPECT_EQ(log, (Log{"A", "B", "D"}));
}

TEST_F(SignalBusTest, RemovedAndReaddedListenerGoesLast) {
  x.AddListener(Of(a));
  x.AddListener(Of(b));
  x.RemoveListener(Of(a));
  // The old place is not kept: adding puts the listener at the end, behind B.
  x.AddListener(Of(a));
  x.Fire();
  EXPECT_EQ(log, (Log{"B", "A"}));
}

TEST_F(SignalBusTest, NestedFireOnSameBusIsBreadthFirst) {
  x.AddListener(Of(a));
  x.AddListener(Of(b));
  y.AddListener(Of(c));
  a.action = [&] {
    // C is queued behind the pending B, and both are called before this returns, so "A-end" is
    // logged last.
    y.Fire();
    log.push_back("A-end");
  };
  x.Fire();
  EXPECT_EQ(log, (Log{"A", "B", "C", "A-end"}));
}

TEST_F(SignalBusTest, FireOnAnotherBusIsDeliveredAtOnce) {
  Sig<int> yInt{true};
  x.AddListener(Of(a));
  x.AddListener(Of(b));
  yInt.AddListener(IntOf(c));
  a.action = [&] {
    // The int payload has a bus of its own, so C is called here although B is still pending on the
    // other one.
    yInt.Fire(4);
    log.push_back("A-end");
  };
  x.Fire();
  EXPECT_EQ(log, (Log{"A", "C4", "A-end", "B"}));
}

TEST_F(SignalBusTest, ListenerRefiringItsSignalRunsEveryoneAgainBehindThePending) {
  x.AddListener(Of(a));
  x.AddListener(Of(b));
  bool refired = false;
  a.action = [&] {
    // Ends the recursion. The first call of A leaves B pending and queues A and B again; the
    // second call of A stops here, which gives A, B, A, B.
    if (refired) return;
    refired = true;
    x.Fire();
  };
  x.Fire();
  EXPECT_EQ(log, (Log{"A", "B", "A", "B"}));
}

// The last listener of a fire runs outside the walk over the others, so what it does is
// checked with it alone and behind another listener.
TEST_F(SignalBusTest, LastListenerRefiringOrChangingItsListActsAsAfterItsFire) {
  for (const bool behindAnother : {false, true}) {
    SCOPED_TRACE(behindAnother ? "behind B" : "alone");
    const Log once = behindAnother ? Log{"B", "A"} : Log{"A"};
    // Returns the signal by value; the listeners stay reachable because they are kept under its
    // id.
    auto fresh = [&] {
      Sig<> signal{true};
      if (behindAnother) signal.AddListener(Of(b));
      signal.AddListener(Of(a));
      log.clear();
      return signal;
    };

    Sig<> refired = fresh();
    bool again = true;
    a.action = [&] {
      // exchange gives true only once, so the refired call of A does not fire again.
      if (std::exchange(again, false)) refired.Fire();
      log.push_back("A-end");
    };
    refired.Fire();
    // The refire runs the whole list again before the first call of A ends. Behind B this gives B,
    // A, B, A and then both "A-end" entries, the inner one first.
    Log expected = once;
    expected.insert(expected.end(), once.begin(), once.end());
    expected.insert(expected.end(), {"A-end", "A-end"});
    EXPECT_EQ(log, expected);

    Sig<> changed = fresh();
    a.action = [&] {
      changed.RemoveListener(Of(a));
      changed.AddListener(Of(c));
      y.Fire();
    };
    y.AddListener(Of(b));
    changed.Fire();
    // The last listener leaves nothing pending, so the fire of y reaches B at once: A, B when
    // alone, and B, A, B behind another. The newly added C is not called yet.
    Log afterChange = once;
    afterChange.push_back("B");
    EXPECT_EQ(log, afterChange) << "the fire on the same bus is delivered at once";
    y.RemoveListener(Of(b));
    log.clear();
    changed.Fire();
    EXPECT_EQ(log, behindAnother ? (Log{"B", "C"}) : (Log{"C"}));
  }
}

TEST_F(SignalBusTest, NestedFireOfSamePayloadTypesKeepsEachFiresPayload) {
  Sig<int> first{true};
  Sig<int> second{true};
  first.AddListener(IntOf(a));
  first.AddListener(IntOf(b));
  second.AddListener(IntOf(c));
  // The fire with 2 starts while B is still waiting for 1; each queued call has to keep the
  // payload of its own fire.
  a.action = [&] { second.Fire(2); };
  first.Fire(1);
  EXPECT_EQ(log, (Log{"A1", "B1", "C2"}));
}

TEST_F(SignalBusTest, ThrowingListenerReachesCallerAndLeavesTheRestForTheNextFire) {
  struct Thrower : Probe {
    using Probe::Probe;
    void OnInt(int value) {
      log->push_back(name + std::to_string(value));
      throw std::runtime_error("listener failed");
    }
  } thrower{"B", log};
  Sig<int> s{true};
  Sig<int> other{true};
  Probe d{"D", log};
  s.AddListener(IntOf(a));
  s.AddListener(IntListener::Bind<&Thrower::OnInt>(&thrower));
  s.AddListener(IntOf(c));
  other.AddListener(IntOf(d));

  // The exception leaves Fire after B, and the call to C stays in the queue with payload 1.
  EXPECT_THROW(s.Fire(1), std::runtime_error);
  EXPECT_EQ(log, (Log{"A1", "B1"}));

  log.clear();
  // The call left over from the failed fire goes first, then this fire's own.
  other.Fire(2);
  EXPECT_EQ(log, (Log{"C1", "D2"})) << "the left-over delivery keeps its own payload";

  // Thrown by the last listener, inside a fire of another signal: nothing is left over.
  Sig<int> last{true};
  last.AddListener(IntListener::Bind<&Thrower::OnInt>(&thrower));
  other.RemoveListener(IntOf(d));
  other.AddListener(IntOf(a));
  // The throw passes through A and both fires. Each had only this one listener, so the queue is
  // empty and the fire with 5 logs just A5.
  a.action = [&] { last.Fire(4); };
  log.clear();
  EXPECT_THROW(other.Fire(3), std::runtime_error);
  // Otherwise the next fire would run into the throwing listener again.
  a.action = nullptr;
  other.Fire(5);
  EXPECT_EQ(log, (Log{"A3", "B4", "A5"}));
}

TEST_F(SignalBusTest, ListenerWhoseOwnerWasDestroyedIsNeverCalled) {
  auto doomed = std::make_unique<Probe>("D", log);
  x.AddListener(Of(a));
  x.AddListener(Of(*doomed));
  // D is destroyed while its call waits behind A.
  a.action = [&] { doomed.reset(); };
  x.Fire();
  EXPECT_EQ(log, (Log{"A"})) << "queued before its owner died, skipped when reached";

  log.clear();
  x.Fire();
  EXPECT_EQ(log, (Log{"A"}));
}

TEST_F(SignalBusTest, ListenerTakingItselfOffDuringItsCallFinishesSafely) {
  // Its address serves as the identity of a callable, next to the owner. A listener made from an
  // empty lambda with the same owner and tag is therefore equal and can remove the real one.
  static const char tag = 0;
  auto takesItselfOff = [&] {
    x.RemoveListener(Listener::FromCallable(&a, &tag, [] {}));
    log.push_back("self, after removing itself");  // its captures must still be there
  };
  x.AddListener(Listener::FromCallable(&a, &tag, takesItselfOff));  // only the bus holds it
  x.AddListener(Of(b));
  x.Fire();
  x.Fire();
  EXPECT_EQ(log, (Log{"self, after removing itself", "B", "B"}));

  // The same as the last listener, and as the only one.
  for (const bool alone : {true, false}) {
    log.clear();
    Sig<> signal{true};
    if (!alone) signal.AddListener(Of(b));
    // Captures its own copy of the signal, which acts on the same listeners as the original. The
    // callable still uses its captures after removing itself, so it must be kept until the call
    // ends.
    signal.AddListener(Listener::FromCallable(&a, &tag, [&, signal] {
      signal.RemoveListener(Listener::FromCallable(&a, &tag, [] {}));
      log.push_back("self, after removing itself");
    }));
    signal.Fire();
    signal.Fire();
    EXPECT_EQ(log, alone ? (Log{"self, after removing itself"})
                         : (Log{"B", "self, after removing itself", "B"}));
  }
}

TEST_F(SignalBusTest, NewOwnerAtADeadOwnersAddressIsAdded) {
  alignas(Probe) unsigned char storage[sizeof(Probe)];
  Probe* first = new (storage) Probe("old", log);
  x.AddListener(Of(*first));
  first->~Probe();  // gone without removing its listener
  // The new object has the address and method of the dead one, so the stale entry looks equal by
  // address alone. It must not be taken for a duplicate, or the new listener would never be
  // called.
  Probe* second = new (storage) Probe("new", log);
  x.AddListener(Of(*second));
  x.Fire();
  EXPECT_EQ(log, (Log{"new"}));
  // Objects made by placement new need an explicit destructor call; the storage itself is on the
  // stack.
  second->~Probe();
}

TEST(IntComparerTest, ComparesAndHashesPlainIntegers) {
  const IntComparer& comparer = IntComparer::Instance();
  EXPECT_TRUE(comparer.Equals(7, 7));
  EXPECT_FALSE(comparer.Equals(7, -7));
  // The hash is the integer itself, with its sign kept.
  EXPECT_EQ(comparer.GetHashCode(-5), -5);
}

}  // namespace
