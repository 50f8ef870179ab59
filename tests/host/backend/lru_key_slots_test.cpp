#include "host/backend/lru_key_slots.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace host {
namespace {

TEST(LruKeySlots, TheOldestIsTheSlotUsedLongestAgoAndFreedSlotsAreTakenAgain) {
  LruKeySlots keys(3, 8);
  const int32_t a = keys.Insert("a");
  const int32_t b = keys.Insert("b");
  const int32_t c = keys.Insert("c");
  EXPECT_EQ(keys.InUse(), 3u);
  EXPECT_EQ(keys.Oldest(), a);
  EXPECT_EQ(keys.Find("a"), a) << "a look-up counts as a use";
  EXPECT_EQ(keys.Oldest(), b);
  EXPECT_EQ(keys.Find("missing"), LruKeySlots::kNone);

  keys.Erase(b);
  EXPECT_EQ(keys.Find("b"), LruKeySlots::kNone);
  EXPECT_EQ(keys.Oldest(), c);
  EXPECT_EQ(keys.Insert("d"), b) << "the freed slot, not a new one";
  EXPECT_EQ(keys.SlotCount(), 3u);

  // A fourth key with every slot in use makes a slot.
  const int32_t e = keys.Insert("e");
  EXPECT_EQ(keys.SlotCount(), 4u);
  EXPECT_EQ(keys.Find("e"), e);
  EXPECT_EQ(keys.Key(e), "e");
}

// Against a plain map, through many inserts and erases that force probe runs, wrap-around
// and shifts in the index, keys longer than a slot's room, and growth past the slots made.
TEST(LruKeySlots, AgreesWithAMapThroughChurn) {
  LruKeySlots keys(8, 4);
  std::map<std::string, int32_t> model;
  std::vector<std::string> pool;
  for (int i = 0; i < 40; ++i) pool.push_back((i % 3 == 0 ? "a long key number " : "k") + std::to_string(i));
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    const std::string& key = pool[random() % pool.size()];
    const auto known = model.find(key);
    const int32_t found = keys.Find(key);
    ASSERT_EQ(found, known == model.end() ? LruKeySlots::kNone : known->second) << key << " at step " << step;
    if (known == model.end()) {
      model[key] = keys.Insert(key);
    } else if (random() % 2 == 0) {
      keys.Erase(found);
      model.erase(known);
    }
    ASSERT_EQ(keys.InUse(), model.size());
  }
  for (const auto& [key, slot] : model) EXPECT_EQ(keys.Key(slot), key);
  EXPECT_GT(keys.SlotCount(), 8u) << "the churn needed more slots than were made";
}

}  // namespace
}  // namespace host
