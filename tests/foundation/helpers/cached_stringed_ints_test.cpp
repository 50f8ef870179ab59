#include "foundation/text/cached_stringed_ints.h"

#include <algorithm>
#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(CachedStringedInts, EveryTableValueIsItsDecimalText) {
  // Other tests of the program may have filled the run-time cache already.
  const size_t before = CachedStringedInts::RunTimeCacheSize();
  const std::string* const table = &CachedStringedInts::ToStringFast(CachedStringedInts::Min);
  for (int32_t value = CachedStringedInts::Min; value <= CachedStringedInts::Max; ++value) {
    ASSERT_EQ(CachedStringedInts::ToStringFast(value), std::to_string(value));
    ASSERT_EQ(&CachedStringedInts::ToStringFast(value), table + (value - CachedStringedInts::Min)) << value;
  }
  EXPECT_EQ(CachedStringedInts::RunTimeCacheSize(), before) << "table values must not reach the run-time cache";
}

TEST(CachedStringedInts, ValuesOutsideTheTableAreFormattedOnceAndKept) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{2011, "2011"}, {-1, "-1"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}, {391001, "391001"}};
  for (const auto& c : cases) {
    // Other tests of the program may have asked for the value already, or filled the cache.
    const size_t before = CachedStringedInts::RunTimeCacheSize();
    const std::string& first = CachedStringedInts::ToStringFast(c.value);
    const size_t after = CachedStringedInts::RunTimeCacheSize();
    EXPECT_EQ(first, c.text);
    EXPECT_LE(after, std::min(before + 1, CachedStringedInts::RunTimeCapacity)) << c.text;
    EXPECT_EQ(&CachedStringedInts::ToStringFast(c.value), &first) << "the same text object every time";
    EXPECT_EQ(CachedStringedInts::RunTimeCacheSize(), after) << "kept once: " << c.text;
  }
}

TEST(CachedStringedInts, AScoreClimbingPastTheTableKeepsCorrectTexts) {
  const std::string& low = CachedStringedInts::ToStringFast(2009);
  for (int32_t score = 2005; score < 2020; ++score) {
    EXPECT_EQ(CachedStringedInts::ToStringFast(score), std::to_string(score));
  }
  EXPECT_EQ(low, "2009") << "earlier references stay valid as the cache grows";
}

TEST(CachedStringedInts, ALongRunOfNewValuesKeepsTheCacheBounded) {
  // A long game shows a new score or coin count every few seconds.
  constexpr int32_t kFirst = 100'000;
  constexpr int32_t kCount = static_cast<int32_t>(CachedStringedInts::RunTimeCapacity) * 20;
  const std::string* kept = nullptr;
  for (int32_t value = kFirst; value < kFirst + kCount; ++value) {
    const std::string& text = CachedStringedInts::ToStringFast(value);
    ASSERT_EQ(text, std::to_string(value));
    // A value in steady use stays cached, and its text object stays the same.
    const std::string& often = CachedStringedInts::ToStringFast(5'000'000);
    if (kept == nullptr) kept = &often;
    ASSERT_EQ(&often, kept);
  }
  EXPECT_LE(CachedStringedInts::RunTimeCacheSize(), CachedStringedInts::RunTimeCapacity);
  EXPECT_EQ(CachedStringedInts::ToStringFast(kFirst), std::to_string(kFirst)) << "an evicted value is formatted again";
  EXPECT_EQ(*kept, "5000000");
}

}  // namespace
