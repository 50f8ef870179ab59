/*
 * Shuffle bags, random helpers and spawn rates are checked through properties that hold for any
 * random sequence. A bag hands out its whole content before it starts a new round, so results are
 * sorted before comparing wherever the order is random. The counted bag keeps a master copy beside
 * the current round, and some calls change one while others change both.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/extras/shuffle/random_helpers.h"
#include "lib/extras/shuffle/shuffle_bags.h"
#include "lib/extras/shuffle/spawn_rates_manager.h"

namespace Morvane::Library {
namespace {

using Collections::SerializableShuffleBag;
using Collections::ShuffleBag;
using Collections::ShuffleBag32;

TEST(ShuffleBagTest, EachRoundReturnsEveryItemOnce) {
  ShuffleBag<std::string> bag;
  // An empty bag yields a default-constructed item instead of failing.
  EXPECT_EQ(bag.Next(), "");
  for (const char* s : {"a", "b", "c"}) bag.Add(s);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> drawn;
    for (int i = 0; i < 3; ++i) drawn.push_back(bag.Next());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "b", "c"}));
  }
  bag.RemoveAt(2);
  bag.Next();
  bag.Clear();
  EXPECT_EQ(bag.Next(), "");
}

TEST(ShuffleBag32Test, FirstRoundDrawsFromTheEndThenReshuffles) {
  ShuffleBag32<std::string> bag;
  EXPECT_EQ(bag.Next(), "");
  bag.Add("a", 2);
  bag.Add("b", 1);
  // Two distinct items, although three draws are left in the round.
  EXPECT_EQ(bag.Count(), 2);
  // The first round is not shuffled: the last item added comes out first.
  EXPECT_EQ(bag.Next(), "b");
  EXPECT_EQ(bag.Next(), "a");
  EXPECT_EQ(bag.Next(), "a");
  EXPECT_TRUE(bag.IsBagEmpty());
  std::vector<std::string> next{bag.Next(), bag.Next(), bag.Next()};
  std::sort(next.begin(), next.end());
  EXPECT_EQ(next, (std::vector<std::string>{"a", "a", "b"}));
}

TEST(ShuffleBag32Test, RefillAndConditionalDraw) {
  ShuffleBag32<int> bag;
  bag.Add(1, 1);
  bag.Add(2, 1);
  bag.Refill(1, 3);  // one left in the bag: two more join bag and master copy
  // A target below what the bag already holds removes nothing, so three ones remain.
  bag.Refill(1, 0);
  int ones = 0;
  while (!bag.IsBagEmpty()) ones += bag.Next() == 1;
  EXPECT_EQ(ones, 3);

  ShuffleBag32<int> conditional;
  conditional.Add(1, 1);
  conditional.Add(2, 1);
  EXPECT_EQ(conditional.Next(), 2);
  // Only a 1 is left; asking for a 2 drops it and draws from a fresh round.
  EXPECT_EQ(conditional.Next([](const int& v) { return v == 2; }), 2);
  EXPECT_EQ(conditional.Count(), 1);
  // No item matches even in a fresh round, so the default 0 comes back and that round stays whole
  // with both items.
  EXPECT_EQ(conditional.Next([](const int& v) { return v == 3; }), 0);
  EXPECT_EQ(conditional.Count(), 2);
  EXPECT_TRUE(conditional.RemoveFromBag(1));
  EXPECT_EQ(conditional.Count(), 1);
}

TEST(SerializableShuffleBagTest, LoadSkipsUnknownAndForeignIds) {
  const std::map<int, std::string> byId{{1, "a"}, {2, "b"}, {3, "stranger"}};
  // Every text other than a gets id 2, and lookup returns nothing for an unlisted id.
  SerializableShuffleBag<std::string, int> bag(
      4, [&](const std::string& s) { return s == "a" ? 1 : 2; },
      [&](const int& id) -> std::optional<std::string> {
        const auto found = byId.find(id);
        return found == byId.end() ? std::nullopt : std::optional<std::string>(found->second);
      });
  bag.Add("a", 1);
  bag.Add("b", 1);
  EXPECT_EQ(bag.SerializeBag(), (std::vector<int>{1, 2}));
  // 9 resolves to nothing, and 3 resolves to an item that was never added. Both are skipped while
  // the saved order of the rest is kept.
  bag.LoadBag({2, 3, 9, 1});
  EXPECT_EQ(bag.SerializeBag(), (std::vector<int>{2, 1}));
}

TEST(RandomHelperTest, ChecksAndSums) {
  for (int i = 0; i < 50; ++i) {
    // The argument is a threshold the draw must exceed, not a chance of success: 1 is never
    // exceeded and -1 always is.
    EXPECT_FALSE(Random::RandomHelper::RandomCheck(1.0));
    EXPECT_TRUE(Random::RandomHelper::RandomCheck(-1.0));
  }
  // The upper bound is exclusive, so each of the five draws is 3 and the sum is 15; zero draws
  // give 0.
  EXPECT_EQ(Random::RandomHelper::SumOfRandomInts(3, 4, 5), 15.0f);
  EXPECT_EQ(Random::RandomHelper::SumOfRandomInts(3, 4, 0), 0.0f);
}

TEST(SpawnRatesManagerTest, UnsetElementsShareTheRest) {
  Random::SpawnRatesManager<std::string> manager;
  manager.AddElement("y");
  manager.AddElement("x", 0.5f);
  manager.AddElement("z");
  // Elements with a set rate come first. The other two split what is left: (1 - 0.5) / 2 = 0.25
  // each.
  auto rates = manager.GetSpawnRates();
  ASSERT_EQ(rates.size(), 3u);
  EXPECT_EQ(rates[0].Element, "x");
  EXPECT_FLOAT_EQ(rates[0].Rate, 0.5f);
  EXPECT_EQ(rates[1].Element, "y");
  EXPECT_FLOAT_EQ(rates[1].Rate, 0.25f);
  EXPECT_FLOAT_EQ(rates[2].Rate, 0.25f);

  // Adding a known element again replaces its rate. The set rates now total 1.3, and the remainder
  // for z is 1 - 1.3 = -0.3, with no clamp at zero.
  manager.AddElement("x", 0.7f);
  manager.AddElement("y", 0.6f);
  rates = manager.GetSpawnRates();
  EXPECT_EQ(rates[2].Element, "z");
  EXPECT_NEAR(rates[2].Rate, -0.3f, 1e-6f);
  manager.RemoveElement("z");
  EXPECT_EQ(manager.GetSpawnRates().size(), 2u);
}

}  // namespace
}  // namespace Morvane::Library
