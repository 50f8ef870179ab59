#include "core/delivery/int_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/signals/int_comparer.h"

namespace {

using Morvane::Library::IntTable;
using Morvane::Library::JSignal::Reserved::IntComparer;

constexpr int32_t kFirst = std::numeric_limits<int32_t>::min();
using Table = IntTable<std::string, IntComparer, kFirst>;

// Keys on both sides of the direct run's ends, and keys that collide in the hashed part.
const std::vector<int32_t> kKeys = {kFirst,        kFirst + 1,    kFirst + 4095, kFirst + 4096,
                                    kFirst + 4097, 0,             16,            32,
                                    -1,            std::numeric_limits<int32_t>::max()};

TEST(IntTableTest, EveryKeyKeepsItsOwnValueWhereverItIsStored) {
  Table table{2, IntComparer::Instance()};
  for (int32_t key : kKeys) EXPECT_EQ(table.Find(key), nullptr) << key;

  std::vector<const std::string*> added;
  for (int32_t key : kKeys) {
    added.push_back(&table.FindOrAdd(key, [key] { return std::to_string(key); }));
  }
  for (size_t i = 0; i < kKeys.size(); ++i) {
    const int32_t key = kKeys[i];
    // Growth of either part moved no value: the first references are still the values.
    EXPECT_EQ(table.Find(key), added[i]) << key;
    EXPECT_EQ(*added[i], std::to_string(key));
    EXPECT_EQ(&table.FindOrAdd(key, [] { return std::string("again"); }), added[i]) << key;
  }
  EXPECT_EQ(table.Find(kFirst + 2), nullptr) << "a gap in the direct run has no value";
  EXPECT_EQ(table.Find(1), nullptr);
}

}  // namespace
