/*
 * Exercises an event whose handler list may be extended from several threads at once. Handlers are
 * bound to small counters, so the totals after a raise show who was called and how often. Plain
 * and atomic variants of adding and removing work on the same list.
 */
#include "host/util/atomic_event.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Counter {
  int calls = 0;
  void Hit() { ++calls; }
  void HitWith(int v) { calls += v; }
};

TEST(AtomicEvent, AddAppendsAndRemoveTakesTheLastEqualHandler) {
  host::AtomicEvent<int> event;
  Counter a, b;
  const auto ha = host::AtomicEvent<int>::Handler::Bind<&Counter::HitWith>(&a);
  const auto hb = host::AtomicEvent<int>::Handler::Bind<&Counter::HitWith>(&b);
  event.Add(ha);
  event.AddAtomic(hb);
  event.Add(ha);
  event.Raise(2);
  // The handler was added twice and both entries are called: 2 + 2.
  EXPECT_EQ(a.calls, 4);
  EXPECT_EQ(b.calls, 2);
  EXPECT_TRUE(event.RemoveAtomic(ha));
  EXPECT_TRUE(event.Remove(hb));
  EXPECT_EQ(event.Count(), 1u);
  EXPECT_TRUE(event.Remove(ha));
  EXPECT_FALSE(event.Remove(ha));
  EXPECT_TRUE(event.Empty());
  event.Raise(1);
}

TEST(AtomicEvent, ConcurrentAtomicAddsAreNeverLost) {
  host::AtomicEvent<> event;
  constexpr int kThreads = 4, kPerThread = 200;
  // Sized once, before any thread starts, because handlers keep pointers to the elements. Each
  // thread binds its own range of 200, so every counter should be hit once.
  std::vector<Counter> counters(kThreads * kPerThread);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        event.AddAtomic(host::AtomicEvent<>::Handler::Bind<&Counter::Hit>(&counters[static_cast<size_t>(t * kPerThread + i)]));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(event.Count(), static_cast<size_t>(kThreads * kPerThread));
  event.Raise();
  for (const Counter& c : counters) EXPECT_EQ(c.calls, 1);
}

TEST(AtomicEvent, RaiseWalksTheSnapshotItRead) {
  host::AtomicEvent<> event;
  Counter late;
  struct Adder {
    host::AtomicEvent<>* event;
    Counter* late;
    void Add() { event->Add(host::AtomicEvent<>::Handler::Bind<&Counter::Hit>(late)); }
  } adder{&event, &late};
  event.Add(host::AtomicEvent<>::Handler::Bind<&Adder::Add>(&adder));
  event.Raise();
  EXPECT_EQ(late.calls, 0);
  event.Raise();
  // The first raise appended `late`, so the second one reaches it. The second raise appends it
  // again, but that entry is not in the snapshot being walked.
  EXPECT_EQ(late.calls, 1);
}

}  // namespace
