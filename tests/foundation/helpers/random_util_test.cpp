/*
 * Checks weighted, uniform, distinct and conditional picks, then shuffling, the float maximum and
 * the collection helpers. The fixture reseeds the shared generator before each of its tests, so a
 * test does not depend on how many draws earlier ones made. Expectations avoid naming a particular
 * random result: they use lists with one possible outcome, compare without order, or rule out a
 * forbidden value. Failures are compared by their message text through one helper.
 */
#include "foundation/random/random_util.h"

#include <any>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/math/gmath.h"
#include "host/log/log.h"

namespace {

using Morvane::Library::Math::GMath;
using Morvane::Library::Random::ConditionalSpawnRate;
using Morvane::Library::Random::RandomUtil;
using Morvane::Library::Random::SpawnRate;

// Runs f and turns its InvalidOperationException into text that can be compared. A normal return
// gives "no failure", so a missing exception shows up as a plain text mismatch. Exceptions of
// other types pass through and fail the calling test.
template <class F>
std::string FailureOf(F f) {
  try {
    f();
  } catch (const System::InvalidOperationException& e) {
    return e.what();
  }
  return "no failure";
}

class RandomUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { host::Random::Shared().Seed(1234); }
};

TEST_F(RandomUtilTest, WeightedDrawBoundariesGoToTheEarlierEntry) {
  // The running sums are 1, 1 and 4. A draw goes to the first entry whose sum reaches it: 1 stays
  // with 'a', while 1.0001 passes both 'a' and 'b' and lands on 'c'. The zero weight of 'b' leaves
  // it no draw of its own.
  const std::vector<SpawnRate<char>> rates{{'a', 1}, {'b', 0}, {'c', 3}};
  const struct {
    float draw;
    char expected;
  } cases[] = {{0, 'a'}, {1, 'a'}, {1.0001f, 'c'}, {4, 'c'}};
  for (const auto& c : cases) {
    EXPECT_EQ(RandomUtil::EntryForDraw(rates, c.draw)->Element, c.expected) << c.draw;
  }
  for (int i = 0; i < 500; ++i) ASSERT_NE(RandomUtil::ChooseByRate(rates), 'b');
}

TEST_F(RandomUtilTest, WeightedChoiceEdgeRates) {
  const std::vector<SpawnRate<int>> allZero{{7, 0}, {8, 0}, {9, 0}};
  const std::vector<SpawnRate<int>> single{{42, 0}};
  // Weights that are not usable count as zero, so the draw still lands on an entry
  // instead of silently giving a default element.
  const std::vector<SpawnRate<int>> broken{{1, -2}, {2, std::numeric_limits<float>::quiet_NaN()}, {3, 1}};
  for (int i = 0; i < 100; ++i) {
    // With a total of zero the first entry wins, so the result is fixed despite the random source.
    ASSERT_EQ(RandomUtil::ChooseByRate(allZero), 7);
    ASSERT_EQ(RandomUtil::ChooseByRate(single), 42);
    // Zero is what a default int would be and no entry holds it, so seeing it would mean the draw
    // fell off the list.
    ASSERT_NE(RandomUtil::ChooseByRate(broken), 0);
  }
  // The negative rate and the NaN add nothing, leaving 1. A NaN added as it stands would turn the
  // whole sum into NaN.
  EXPECT_FLOAT_EQ(RandomUtil::GetTotalRate(broken), 1.0f);
  EXPECT_EQ(FailureOf([] { RandomUtil::ChooseByRate(std::vector<SpawnRate<int>>{}); }),
            "Random.ChooseByRate Exception. The list can't be empty");
}

TEST_F(RandomUtilTest, UniformChoicesAndTheirEmptyFailures) {
  EXPECT_EQ(RandomUtil::Choose(std::vector<int>{5}), 5);
  const std::set<int> set{1, 2, 3};
  EXPECT_TRUE(set.contains(RandomUtil::Choose(set)));
  EXPECT_EQ(FailureOf([] { RandomUtil::Choose(std::vector<int>{}); }), "Random.Choose Exception. The list can't be empty");
  EXPECT_EQ(FailureOf([] { RandomUtil::Choose(std::set<int>{}); }),
            "Random.Choose Exception. The collection can't be empty");

  const std::vector<std::any> one{std::any(9)};
  // Elements may repeat here, unlike in ChooseElements: three picks from a single entry give it
  // three times.
  EXPECT_EQ(RandomUtil::Choose<int>(one, 3), (std::vector<int>{9, 9, 9}));
  // An empty list fails even when zero picks are requested, whereas ChooseElements accepts that
  // case and returns an empty result.
  EXPECT_EQ(FailureOf([] { RandomUtil::Choose<int>(std::vector<std::any>{}, 0); }),
            "Random.Choose Exception. The list can't be empty");
}

TEST_F(RandomUtilTest, DistinctChoices) {
  const std::vector<int> three{1, 2, 3};
  EXPECT_THAT(RandomUtil::ChooseElements(3, three), ::testing::UnorderedElementsAre(1, 2, 3));
  EXPECT_TRUE(RandomUtil::ChooseElements(0, std::vector<int>{}).empty());
  EXPECT_EQ(FailureOf([&] { RandomUtil::ChooseElements(4, three); }),
            "Random.Choose Exception. The elements requested can't be more than list elements");
}

TEST_F(RandomUtilTest, ConditionalChoiceTriesEachEntryOnce) {
  int chosen = -1;
  EXPECT_FALSE(RandomUtil::ChooseByConditionalRate(chosen, std::vector<SpawnRate<int>>{}, [](int) { return true; }));
  // An empty list also overwrites the output, replacing the earlier -1 with the default 0.
  EXPECT_EQ(chosen, 0);

  std::vector<int> tried;
  const std::vector<SpawnRate<int>> rates{{1, 1}, {2, 1}, {3, 1}};
  EXPECT_FALSE(RandomUtil::ChooseByConditionalRate(chosen, rates, [&](int v) {
    tried.push_back(v);
    return false;
  }));
  EXPECT_THAT(tried, ::testing::UnorderedElementsAre(1, 2, 3));
  // The output holds the last entry tried even though the call returned false, so callers must
  // check the result before using it.
  EXPECT_EQ(chosen, tried.back());

  // Whichever entry is drawn first, 4 rejects itself, so the choice must end on 5.
  const std::vector<ConditionalSpawnRate<int>> own{{4, 1, [](const int&) { return false; }},
                                                   {5, 1, [](const int&) { return true; }}};
  EXPECT_TRUE(RandomUtil::ChooseByConditionalRate(chosen, own));
  EXPECT_EQ(chosen, 5);
}

TEST(ConditionalSpawnRate, FromAnEntryTakesItsElementAndRate) {
  const SpawnRate<int> entry{7, 2.5f};
  const ConditionalSpawnRate<int> conditional(entry, [](const int& v) { return v > 5; });
  EXPECT_EQ(conditional.Element, 7);
  EXPECT_EQ(conditional.Rate, 2.5f);
  EXPECT_TRUE(conditional.Condition(conditional.Element));
}

TEST_F(RandomUtilTest, ShuffleKeepsTheElements) {
  std::vector<int> empty;
  std::vector<int> one{7};
  RandomUtil::Shuffle(empty);
  RandomUtil::Shuffle(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> many{1, 2, 3, 4, 5, 6};
  RandomUtil::Shuffle(many);
  EXPECT_THAT(many, ::testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6));
}

TEST(GMathMax, FirstGreatestWithNotANumberLowest) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FLOAT_EQ(GMath::Max({1.0f, 0.7f}), 1.0f);
  // Comparisons with NaN are false, so a plain running maximum that started from the leading NaN
  // would never move on to 2 or 3.
  EXPECT_FLOAT_EQ(GMath::Max({nan, 2.0f, nan, 3.0f}), 3.0f);
  EXPECT_TRUE(std::isnan(GMath::Max({nan, nan})));

  host::LogCapture capture;
  EXPECT_EQ(GMath::Max(std::vector<float>{}), 0.0f);
  EXPECT_EQ(capture.Count(host::LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning,
                               "Max cannot be enstblisehd when no values has been passed, please check your inputs."));
}

TEST(CollectionExt, GetRandomFailsOnAnEmptyCollection) {
  // This helper reports emptiness with out_of_range, not with the InvalidOperationException that
  // RandomUtil uses, so FailureOf would not catch it.
  EXPECT_THROW(CollectionExt::GetRandom(std::vector<int>{}), std::out_of_range);
  EXPECT_EQ(CollectionExt::GetRandom(std::vector<int>{3}), 3);
  // The separator follows every element, the last included.
  EXPECT_EQ(CollectionExt::GetLogString(std::vector<int>{1, 2}), "1, 2, ");
  EXPECT_EQ(CollectionExt::GetLogString(std::vector<int>{}), "");
}

}  // namespace
