/*
 * Pins down which Sig handles name the same signal. A listener goes in through one handle, another
 * handle fires, and the Probe's log tells whether the two are connected. Handles with a fixed or
 * zero id can be made again elsewhere, so those tests remove their listener before the Probe goes
 * away.
 */
#include "core/signals/sig.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "tests/core/signals/probe.h"

namespace {

using Morvane::Library::JSignal::Sig;
using core_test::Log;
using core_test::Probe;

// Serves just two payload lists, the empty one and int; a list that is not empty takes the int
// branch.
template <class... Args>
typename Sig<Args...>::Listener Bound(Probe& p) {
  if constexpr (sizeof...(Args) == 0) {
    return Sig<>::Listener::Bind<&Probe::On>(&p);
  } else {
    return Sig<int>::Listener::Bind<&Probe::OnInt>(&p);
  }
}

TEST(SigTest, IsAPlainValueHoldingOnlyItsId) {
  static_assert(std::is_trivially_copyable_v<Sig<int, float>>);
  static_assert(sizeof(Sig<int, float>) == sizeof(int32_t));
}

TEST(SigTest, FreshHandlesAreIndependentSignalsAndIgnoreTheGivenId) {
  Log log;
  Probe p{"P", log};
  Sig<int> first{true};
  Sig<int> second{true, 5};
  EXPECT_EQ(second.Id(), first.Id() + 1) << "the counter, not the argument";
  first.AddListener(Bound<int>(p));
  second.Fire(1);
  EXPECT_TRUE(log.empty());
  first.Fire(2);
  EXPECT_EQ(log, (Log{"P2"}));
}

TEST(SigTest, FixedIdsNameOneSignalPerPayloadTypeList) {
  Log log;
  Probe p{"P", log};
  Sig<int> intHandle{false, 42};
  Sig<int> sameIntHandle{false, 42};
  Sig<> parameterless{false, 42};
  intHandle.AddListener(Bound<int>(p));
  sameIntHandle.Fire(3);
  parameterless.Fire();
  EXPECT_EQ(log, (Log{"P3"}));
  intHandle.RemoveListener(Bound<int>(p));
}

TEST(SigTest, CopyNamesTheSameSignal) {
  Log log;
  Probe p{"P", log};
  Sig<> original{true};
  Sig<> copy = original;
  original.AddListener(Bound<>(p));
  copy.Fire();
  // Removal through the copy undoes the add made through the original, so the second Fire logs
  // nothing.
  copy.RemoveListener(Bound<>(p));
  original.Fire();
  EXPECT_EQ(log, (Log{"P"}));
}

TEST(SigTest, ZeroValueHandlesShareIdZero) {
  Log log;
  Probe p{"P", log};
  Sig<int> left;
  Sig<int> right;
  // The counter must not hand out 0, or the 8 fired here would reach the listener added through
  // left.
  Sig<int> fresh{true};
  left.AddListener(Bound<int>(p));
  right.Fire(7);
  fresh.Fire(8);
  EXPECT_EQ(log, (Log{"P7"}));
  left.RemoveListener(Bound<int>(p));
}

TEST(SigTest, PayloadValuesArriveInOrder) {
  struct Pair : host::Tracked {
    void On(int a, int b) { got = {a, b}; }
    std::pair<int, int> got;
  } pair;
  Sig<int, int> s{true};
  s.AddListener<&Pair::On>(&pair);
  s.Fire(3, 9);
  // Two different values are used so that swapped arguments would show.
  EXPECT_EQ(pair.got, std::make_pair(3, 9));
}

}  // namespace
