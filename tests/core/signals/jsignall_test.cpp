/*
 * Checks how JSignall delivers records on a bus that is addressed by record type alone. Hearers
 * append their name and the record's value to a log shared within the test, so one comparison
 * shows who was called, in which order and with what. Fire works through a queue of waiting
 * deliveries, and the tests pin down what a nested Fire, a throwing listener or a second bus does
 * to that queue.
 */
#include "core/signals/jsignall.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/signals/sig.h"

namespace {

using Morvane::Library::JSignal::JSignall;
using Morvane::Library::JSignal::Sig;
using Log = std::vector<std::string>;

// Each test uses record types of its own, since a record type's bus lasts for the run.
template <int Tag>
struct Record {
  int value = 0;
};

template <class R>
struct Hearer : host::Tracked {
  Hearer(std::string name, Log& log) : name(std::move(name)), log(&log) {}
  void On(R record) {
    log->push_back(name + std::to_string(record.value));
    record.value = -1;  // must not reach anybody else
    // Runs after the entry is logged, so a hearer whose action throws or fires again has already
    // left its mark.
    if (action) action(record);
  }
  // Builds a new but equal listener on each call, which lets RemoveListener find one added
  // earlier.
  typename JSignall<R>::Listener Listener() { return JSignall<R>::Listener::template Bind<&Hearer::On>(this); }

  std::string name;
  Log* log;
  std::function<void(R)> action;
};

TEST(JSignallTest, FireWithoutListenersCallsNobody) {
  using R = Record<1>;
  Log log;
  Hearer<R> a{"A", log};
  JSignall<R>::Fire(R{1});
  JSignall<R>::RemoveListener(a.Listener());
  JSignall<R>::AddListener(a.Listener());
  // Adding twice counts once: Fire(R{2}) logs a single A2, and one removal silences Fire(R{3}).
  JSignall<R>::AddListener(a.Listener());
  JSignall<R>::Fire(R{2});
  JSignall<R>::RemoveListener(a.Listener());
  JSignall<R>::Fire(R{3});
  EXPECT_EQ(log, (Log{"A2"}));
}

TEST(JSignallTest, NestedFireKeepsEachRecordWithItsListener) {
  using R = Record<2>;
  Log log;
  Hearer<R> a{"A", log};
  Hearer<R> b{"B", log};
  JSignall<R>::AddListener(a.Listener());
  JSignall<R>::AddListener(b.Listener());
  bool refired = false;
  a.action = [&](R) {
    // Without this guard the nested Fire would call the action again without end.
    if (refired) return;
    refired = true;
    JSignall<R>::Fire(R{2});
    log.push_back("A-end");
  };
  JSignall<R>::Fire(R{1});
  // The inner Fire first finishes record 1 for B, then delivers record 2 to both, and only then
  // returns into A's action.
  EXPECT_EQ(log, (Log{"A1", "B1", "A2", "B2", "A-end"}));
}

TEST(JSignallTest, ListenerFailureLeavesTheRestQueuedWithTheirRecord) {
  using R = Record<3>;
  Log log;
  Hearer<R> a{"A", log};
  Hearer<R> b{"B", log};
  Hearer<R> c{"C", log};
  for (auto* h : {&a, &b, &c}) JSignall<R>::AddListener(h->Listener());
  b.action = [](R) { throw std::runtime_error("B failed"); };
  EXPECT_THROW(JSignall<R>::Fire(R{1}), std::runtime_error);
  b.action = nullptr;
  JSignall<R>::Fire(R{2});
  // C1 comes from the second Fire, which delivers what the throw left waiting before it starts on
  // record 2.
  EXPECT_EQ(log, (Log{"A1", "B1", "C1", "A2", "B2", "C2"}));
}

TEST(JSignallTest, RecordTypesAreSeparateBusesDeliveredAtOnce) {
  using R = Record<4>;
  using Other = Record<5>;
  Log log;
  Hearer<R> a{"A", log};
  Hearer<R> b{"B", log};
  Hearer<Other> o{"O", log};
  JSignall<R>::AddListener(a.Listener());
  JSignall<R>::AddListener(b.Listener());
  JSignall<Other>::AddListener(o.Listener());
  a.action = [&](R) { JSignall<Other>::Fire(Other{9}); };
  JSignall<R>::Fire(R{1});
  // O9 stands before B1 because the other bus delivers inside A's action, without waiting for B.
  EXPECT_EQ(log, (Log{"A1", "O9", "B1"}));
}

}  // namespace
