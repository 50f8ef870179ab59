/*
 * Tests Signal: callbacks are added and removed as values, and Dispatch calls them in the order
 * they were added. Recorder writes each call into a string, so order and count are checked
 * together. The debug hooks are static and shared by all signals, so a test that sets one clears
 * it before it ends.
 */
#include "lib/utility/samples/signals/signal.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "host/scene/life.h"

namespace Kovra::Examples::x3278 {
namespace {

struct Recorder {
  std::string calls;
  void A(int v) { calls += "a" + std::to_string(v); }
  void B(int v) { calls += "b" + std::to_string(v); }
};

// Being Tracked lets a signal find out that the listener was destroyed before it would be called.
struct TrackedListener : host::Tracked {
  int calls = 0;
  void On(int) { ++calls; }
};

using IntSignal = Signal<int>;

// Makes a new callback on each call. Two for the same object and method compare equal, which is
// how a later A(r) removes or finds an earlier one.
IntSignal::Callback A(Recorder& r) { return IntSignal::Callback::Bind<&Recorder::A>(&r); }
IntSignal::Callback B(Recorder& r) { return IntSignal::Callback::Bind<&Recorder::B>(&r); }

TEST(SignalTest, AddRemoveAndOrder) {
  Recorder r;
  IntSignal signal;
  signal.Dispatch(1);
  // An empty signal already lists one built-in entry, so each expected size below is one more than
  // the callbacks added.
  EXPECT_EQ(signal.GetInvocationList().size(), 1u);

  signal += A(r);
  signal += B(r);
  signal += A(r);
  signal.Dispatch(1);
  EXPECT_EQ(r.calls, "a1b1a1");
  signal -= A(r);  // the last a goes
  r.calls.clear();
  signal.Dispatch(2);
  EXPECT_EQ(r.calls, "a2b2");
  ASSERT_EQ(signal.GetInvocationList().size(), 3u);
  // Index 0 is the built-in entry; the first callback added stands at 1.
  EXPECT_EQ(signal.GetInvocationList()[1], A(r));

  signal.RemoveAll();
  r.calls.clear();
  signal.Dispatch(3);
  EXPECT_EQ(r.calls, "");
  EXPECT_FALSE(signal.Contains(A(r)));
  EXPECT_EQ(signal.GetInvocationList().size(), 1u);
}

TEST(SignalTest, AddUniqueSkipsThePreAddHookAndDuplicates) {
  int preAdds = 0;
  // The hook captures a local by reference, so it must be cleared before the test returns.
  BaseSignal::SetDebugPreAdd([&](BaseSignal&, const void*) { ++preAdds; });
  Recorder r;
  IntSignal signal;
  signal.Add(A(r));
  signal.AddUnique(A(r));
  signal.AddUnique(B(r));
  BaseSignal::SetDebugPreAdd(nullptr);
  // Only the plain Add ran the hook. AddUnique skipped it both for the duplicate and for the new
  // callback.
  EXPECT_EQ(preAdds, 1);
  signal.Dispatch(0);
  EXPECT_EQ(r.calls, "a0b0");
}

TEST(SignalTest, ChangesDuringADispatchTakeEffectNextTime) {
  Recorder r;
  Signal<> signal;
  Signal<>::Callback second = Signal<>::Callback::FromCallable(&r, "second", [&] { r.calls += "2"; });
  signal.Add(Signal<>::Callback::FromCallable(&r, "first", [&] {
    r.calls += "1";
    signal.Remove(second);
  }));
  signal.Add(second);
  signal.Dispatch();
  signal.Dispatch();
  // The first dispatch still calls the callback removed during it, giving 12; the second calls
  // only the first callback and appends 1.
  EXPECT_EQ(r.calls, "121");
}

TEST(SignalTest, DestroyedTargetsAreReportedAndNotCalled) {
  struct Reporting : IntSignal {
    int failures = 0;
    void OnValidationFail(const Callback&) override { ++failures; }
  };
  // The check runs as a pre-dispatch hook, which is why setting that hook to null below switches
  // it off.
  BaseSignal::EnableLeakValidationLogging();
  Reporting signal;
  auto listener = std::make_unique<TrackedListener>();
  TrackedListener survivor;
  signal.Add(IntSignal::Callback::Bind<&TrackedListener::On>(listener.get()));
  signal.Add(IntSignal::Callback::Bind<&TrackedListener::On>(&survivor));
  signal.Dispatch(1);
  // The listener dies while still registered. The next dispatch must report it once and still
  // reach the survivor behind it.
  listener.reset();
  signal.Dispatch(2);
  BaseSignal::SetDebugPreDispatch(nullptr);
  EXPECT_EQ(signal.failures, 1);
  EXPECT_EQ(survivor.calls, 2);
}

TEST(SignalTest, ConcurrentAddsAndRemovesLoseNothing) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 300;
  // Each step has a recorder of its own, so the threads share only the signal. The vector is never
  // resized, as the callbacks hold addresses into it.
  std::vector<Recorder> owners(kThreads * kPerThread);
  IntSignal signal;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        Recorder& r = owners[t * kPerThread + i];
        signal.Add(A(r));
        signal.AddUnique(B(r));
        signal.AddUnique(B(r));
        signal.Remove(A(r));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Each of the 1200 recorders keeps one b, and the built-in entry makes 1201. A lost update would
  // change the sum.
  EXPECT_EQ(signal.InvocationCount(), 1u + kThreads * kPerThread);
  signal.Dispatch(0);
  for (const Recorder& r : owners) EXPECT_EQ(r.calls, "b0");
}

}  // namespace
}  // namespace Kovra::Examples::x3278
