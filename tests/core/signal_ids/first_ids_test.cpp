#include <gtest/gtest.h>

#include <limits>

#include "core/signals/sig.h"

namespace {

using Morvane::Library::JSignal::Sig;

// Alone in its program: the counter starts afresh only in a fresh process.
TEST(SignalIdsTest, FirstIdsOfARunStartAtTheSmallestIntegerWhateverThePayload) {
  Sig<int> first{true};
  Sig<> second{true};
  EXPECT_EQ(first.Id(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(second.Id(), std::numeric_limits<int32_t>::min() + 1);
}

}  // namespace
