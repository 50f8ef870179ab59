/*
 * Checks that a reclaim request runs the registered callbacks in the order they were added and
 * returns how many ran.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/runtime/memory_reclaim.h"

namespace {

TEST(MemoryReclaim, ARequestRunsTheAddedReclaimersInOrderAndNotTheRemovedOnes) {
  std::vector<int> ran;
  const int32_t first = host::MemoryReclaim::Add([&] { ran.push_back(1); });
  // One that takes itself out while the request runs still runs this time only.
  int32_t second = 0;
  // The callback captures second by reference, because its id is known only once Add has returned.
  second = host::MemoryReclaim::Add([&] {
    ran.push_back(2);
    host::MemoryReclaim::Remove(second);
  });
  const int32_t third = host::MemoryReclaim::Add([&] { ran.push_back(3); });
  host::MemoryReclaim::Remove(third);

  EXPECT_EQ(host::MemoryReclaim::Request(), 2);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(host::MemoryReclaim::Request(), 1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 1}));
  // Leaves the static list without this test's callbacks, which capture its locals.
  host::MemoryReclaim::Remove(first);
  EXPECT_EQ(host::MemoryReclaim::Request(), 0);
}

}  // namespace
