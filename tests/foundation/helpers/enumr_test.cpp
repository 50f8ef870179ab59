/*
 * Pins down how the enum helpers list, count, name and parse members, then how the clone and array
 * helpers treat their source. The two enums registered near the top feed the Enumr tests: one has
 * an alias and a negative value, the other is declared out of order. The clone and array tests
 * build their own data and share nothing with them.
 */
#include "foundation/enum/enumr.h"

#include <vector>

#include <gtest/gtest.h>

#include "foundation/helpers/object_extensions.h"

namespace {

// Shaped like the character ids: numbered by thousands, the default first and a
// negative "random" member declared in between.
enum class CharacterId : int32_t { Default = 0, Kelvane = 3002, Random = -1, Grundel = 3008, Alias = 3002, Tennis = 12007 };
VEMTO_ENUM_MEMBERS(CharacterId, Default, Kelvane, Random, Grundel, Alias, Tennis)

struct TimerModel {
  // E8 is declared first so that declaration order differs from value order; the expected list 1
  // to 8 therefore proves sorting.
  enum class WaitingExpoRule : int32_t { E8 = 8, E1 = 1, E2 = 2, E3 = 3, E4 = 4, E5 = 5, E6 = 6, E7 = 7 };
  VEMTO_NESTED_ENUM_MEMBERS(WaitingExpoRule, E8, E1, E2, E3, E4, E5, E6, E7)
};

TEST(Enumr, ValuesComeInUnsignedOrderOncePerName) {
  using C = CharacterId;
  EXPECT_EQ(Enumr::GetList<C>(),
            (std::vector<C>{C::Default, C::Kelvane, C::Alias, C::Grundel, C::Tennis, C::Random}));
  // Read as unsigned, -1 is 4294967295, so it sorts after 12007.
  EXPECT_EQ(Enumr::GetArrayInt<C>(), (std::vector<int32_t>{0, 3002, 3002, 3008, 12007, -1}));
  EXPECT_EQ(Enumr::Cardinality<C>(), 6) << "aliases and the negative member count";
  EXPECT_EQ(Enumr::GetHashSetValues<C>().size(), 5u) << "a shared value collapses in a set";
  EXPECT_EQ(Enumr::GetHashSet<C>().size(), 5u);
  EXPECT_EQ(Enumr::GetArrayInt<TimerModel::WaitingExpoRule>(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Enumr, DictionaryIsEmptyButSizedForEveryMember) {
  auto table = Enumr::GetDictionary<CharacterId, bool>();
  EXPECT_TRUE(table.empty());
  // The bucket count is read before filling, since a rehash would raise it. Six assignments leave
  // five keys, because Alias writes to the same key as Kelvane.
  const auto buckets = table.bucket_count();
  for (CharacterId id : Enumr::GetList<CharacterId>()) table[id] = true;
  EXPECT_EQ(table.bucket_count(), buckets) << "filling it must not grow it";
}

TEST(Enumr, NamesAndParsing) {
  EXPECT_EQ(Enumr::GetName(CharacterId::Tennis), "Tennis");
  // A value without an enumerator gives an empty name, not a failure.
  EXPECT_EQ(Enumr::GetName(static_cast<CharacterId>(7)), "");
  EXPECT_EQ(Enumr::TryParse<CharacterId>("Grundel"), CharacterId::Grundel);
  EXPECT_FALSE(Enumr::TryParse<CharacterId>("grundel").has_value());
}

TEST(CloneExtensions, CopiesAreShallowAndIndependent) {
  struct OddEven {
    size_t operator()(int v) const { return static_cast<size_t>(v % 2); }
  };
  struct SameParity {
    bool operator()(int a, int b) const { return a % 2 == b % 2; }
  };
  std::unordered_set<int, OddEven, SameParity> parity{1, 2};
  // Both 1 and 3 leave remainder 1, so they share a hash and compare equal.
  EXPECT_FALSE(parity.insert(3).second) << "the source treats 1 and 3 as equal";
  auto copy = CloneExtensions::Clone(parity);
  EXPECT_TRUE(copy.insert(3).second) << "the copy uses plain equality";
  EXPECT_EQ(parity.size(), 2u);

  std::vector<int> list{1, 2, 3};
  auto lazy = CloneExtensions::CloneCollection(list);
  list.push_back(4);
  // The view reads the original vector, so it must not outlive it. Iterators are taken only after
  // push_back, which may reallocate the storage.
  EXPECT_EQ(std::vector<int>(lazy.begin(), lazy.end()), (std::vector<int>{1, 2, 3, 4}));
}

TEST(EstensioniArray, Contains) {
  using Morvane::Library::Extensions::EstensioniArray;
  const std::vector<int>* none = nullptr;
  const std::vector<int> values{4, 5};
  EXPECT_FALSE(EstensioniArray::Contains(none, 4));
  EXPECT_FALSE(EstensioniArray::Contains(std::span<const int>{}, 4));
  EXPECT_TRUE(EstensioniArray::Contains(&values, 5));
  const std::vector<std::pair<int, char>> pairs{{1, 'a'}, {2, 'b'}};
  EXPECT_TRUE(EstensioniArray::Contains(std::span<const std::pair<int, char>>(pairs), 2, 'b'));
  // Both halves must match within one pair: 'a' exists, but beside 1, not 2.
  EXPECT_FALSE(EstensioniArray::Contains(std::span<const std::pair<int, char>>(pairs), 2, 'a'));
  EXPECT_FALSE(EstensioniArray::Contains(std::span<const std::pair<int, char>>{}, 2, 'a'));
}

}  // namespace
