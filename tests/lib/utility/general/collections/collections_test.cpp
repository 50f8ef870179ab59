/*
 * Checks the helpers for sequences, lists, dictionaries and arrays, mainly at the edges: null
 * pointers, empty containers and indexes just outside the range. Forward lists serve as sequences
 * that can only be walked, vectors as ones with direct access. The main thing fixed here is which
 * helpers answer bad input with a default value and which throw. The tests share no state, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <forward_list>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "lib/utility/general/collections/collection_extensions.h"
#include "lib/utility/general/collections/dictionary_extentions.h"
#include "lib/utility/general/collections/extension_methods_collections.h"
#include "lib/utility/general/collections/general_extensions_collections.h"
#include "lib/utility/general/collections/list_extensions.h"
#include "lib/utility/general/collections/mono_extensions_collections.h"

namespace CE = Kovra::Extensions::CollectionExtensions;
namespace LE = Kovra::Extensions::ListExtensions;
namespace EM = Kovra::Extensions::ExtensionMethods;
namespace GE = Kovra::Extensions::General::GeneralExtensions;

namespace {

TEST(CollectionExtensions, NullAndEmptyTests) {
  const std::vector<int>* none = nullptr;
  const std::vector<int> empty;
  const std::forward_list<int> one{7};
  EXPECT_TRUE(CE::IsNullOrEmpty(none));
  EXPECT_TRUE(CE::IsNullOrEmpty(&empty));
  EXPECT_FALSE(CE::IsNullOrEmpty(one));
  // A forward list has no size function, so the length has to come from walking it.
  EXPECT_EQ(CE::GetLength(one), 1);
  // The default for int is 0, so the result alone cannot tell an empty sequence from one that
  // starts with 0.
  EXPECT_EQ(CE::GetFirstOrDefault(empty), 0);
  EXPECT_EQ(CE::GetFirstOrDefault(one), 7);
}

TEST(CollectionExtensions, TakeLastKeepsOrderAndRejectsNegativeCounts) {
  const std::forward_list<int> source{1, 2, 3, 4};
  EXPECT_TRUE(CE::TakeLast(source, 0).empty());
  // The last two of 1, 2, 3, 4 come back as 3, 4 in source order. A count above the length, as in
  // the next check, gives the whole sequence.
  EXPECT_EQ(CE::TakeLast(source, 2), (std::list<int>{3, 4}));
  EXPECT_EQ(CE::TakeLast(source, 10), (std::list<int>{1, 2, 3, 4}));
  const std::forward_list<int>* none = nullptr;
  // A null source gives a result without a value, which keeps it apart from an empty list.
  EXPECT_FALSE(CE::TakeLast(none, 2).has_value());
  // FAIL is reached only if nothing was thrown. An exception of another type passes the catch and
  // is reported by the test framework.
  try {
    CE::TakeLast(source, -1);
    FAIL();
  } catch (const System::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "n");
    EXPECT_STREQ(e.what(), "n must be 0 or greater");
  }
}

TEST(CollectionExtensions, RandomShufflePlacesEveryElementOnce) {
  EXPECT_TRUE(CE::RandomShuffle(std::vector<int>{}).empty());
  std::vector<int> source(50);
  for (int i = 0; i < 50; ++i) source[static_cast<size_t>(i)] = i;
  auto shuffled = CE::RandomShuffle(std::list<int>(source.begin(), source.end()));
  // Sorting brings back 0 to 49 only if no element was lost or repeated. The shuffled order itself
  // is not checked, since a random shuffle may also return the source order.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, source);
}

TEST(CollectionExtensions, ElementAtOnWalkedSequences) {
  const std::forward_list<int> one{5};
  EXPECT_EQ(CE::GetElementAt(one, 0), 5);
  // For a single element, 1 is the first index past the end and -1 the first below the start.
  for (int index : {1, -1}) {
    try {
      CE::GetElementAt(one, index);
      FAIL() << index;
    } catch (const System::ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.ParamName(), "index");
    }
  }
  EXPECT_THROW(CE::GetElementAt(std::vector<int>{1}, 1), System::ArgumentOutOfRangeException);
}

TEST(CollectionExtensions, IndexOfIgnoresNullElementsAndRejectsNullItem) {
  int a = 1, b = 2;
  const std::vector<int*> col{nullptr, &a, &b};
  // Null elements are passed over in the comparison but still count as positions, so b is found at
  // 2. Only a null search item throws.
  EXPECT_EQ(CE::GetIndexOf(col, &b), 2);
  EXPECT_TRUE(CE::Contains(col, &a));
  int* none = nullptr;
  EXPECT_THROW(CE::GetIndexOf(col, none), System::ArgumentNullException);
  EXPECT_EQ(CE::GetIndexOf(std::vector<std::string>{"x", "y"}, std::string("z")), -1);
}

TEST(CollectionExtensions, MaxAndAverageFailOnEmptyWithTheirMessages) {
  EXPECT_EQ(CE::GetMaxValue(std::vector<int32_t>{3, 9, -2}), 9);
  EXPECT_FLOAT_EQ(CE::GetAverage(std::vector<float>{1.0f, 2.0f}), 1.5f);
  try {
    CE::GetMaxValue(std::vector<int32_t>{});
    FAIL();
  } catch (const System::OperationCanceledException& e) {
    // Searching backwards from position 0 finds the text only at the very start, so this is a
    // prefix test. The two messages differ in the case of "Elements", and each must keep its own
    // spelling.
    EXPECT_EQ(std::string(e.what()).rfind("No Elements in ", 0), 0u);
  }
  try {
    CE::GetAverage(std::vector<float>{});
    FAIL();
  } catch (const System::OperationCanceledException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("No elements in ", 0), 0u);
  }
}

TEST(CollectionExtensions, DictionaryLookups) {
  const std::map<std::string, int> typed{{"a", 1}};
  EXPECT_EQ(CE::GetValueOrDefault(typed, "a"), 1);
  EXPECT_EQ(CE::GetValueOrDefault(typed, "b"), 0);
  int value = 4;
  const std::map<int, int*> untyped{{1, &value}};
  EXPECT_EQ(CE::GetValueOrNull(untyped, 1), &value);
  EXPECT_EQ(CE::GetValueOrNull(untyped, 2), nullptr);
}

TEST(CollectionExtensions, AddRangeAndForEachWithIndex) {
  std::list<int> target{1};
  CE::AddRange(target, std::vector<int>{2, 3});
  EXPECT_EQ(target, (std::list<int>{1, 2, 3}));
  std::vector<std::pair<int, int>> seen;
  // The callback gets the index first and the element second, with the index starting at 0.
  CE::ForEach(target, [&](int32_t i, int e) { seen.emplace_back(i, e); });
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
}

TEST(ListExtensions, PopsOutsideTheListGiveTheDefaultAndChangeNothing) {
  std::vector<int> list{1, 2, 3};
  EXPECT_EQ(LE::PopAt(list, -1), 0);
  EXPECT_EQ(LE::PopAt(list, 3), 0);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(LE::PopFirst(list), 1);
  EXPECT_EQ(LE::PopLast(list), 3);
  // Only the 2 is left after both pops, so first, last and random access must all agree, and the
  // random pop has a predictable result. After it the list is empty and the default 0 comes back.
  EXPECT_EQ(LE::GetFirst(list), 2);
  EXPECT_EQ(LE::GetLast(list), 2);
  EXPECT_EQ(LE::PopRandom(list), 2);
  EXPECT_EQ(LE::PopRandom(list), 0);
  EXPECT_EQ(LE::GetRandom(list), 0);
}

TEST(IListExtensions, ShuffleKeepsTheElements) {
  std::vector<int> list{1, 2, 3, 4, 5, 6};
  Kovra::Extensions::IListExtensions::Shuffle(list);
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(DictionaryExtentions, FloatsBecomeTruncatedIntegersOthersStay) {
  // Only values held as float are converted, and they become int64_t: 2.9f gives 2 and -2.9f gives
  // -2, cut towards zero. The double 2.9 stays as it is, and 1e30f, far above the int64_t range,
  // ends at the maximum. The casts below need the exact stored type, otherwise any_cast throws.
  std::map<std::string, std::any> d{{"a", 2.9f}, {"b", -2.9f}, {"c", 2.9}, {"d", std::string("x")},
                                    {"e", 1e30f}};
  Kovra::Extensions::DictionaryExtentions::FloatsToDoubles(d);
  EXPECT_EQ(std::any_cast<int64_t>(d["a"]), 2);
  EXPECT_EQ(std::any_cast<int64_t>(d["b"]), -2);
  EXPECT_DOUBLE_EQ(std::any_cast<double>(d["c"]), 2.9);
  EXPECT_EQ(std::any_cast<std::string>(d["d"]), "x");
  EXPECT_EQ(std::any_cast<int64_t>(d["e"]), std::numeric_limits<int64_t>::max());
}

TEST(ExtensionMethods, HighestSearches) {
  auto identity = [](float v) { return v; };
  EXPECT_EQ(EM::FindHighest(std::vector<float>{3, 5, 5}, identity), 1);
  // With only negative values the search must not start from 0 as the value to beat, or no element
  // would ever win. In the check above, two equal maxima give the first index.
  EXPECT_EQ(EM::FindHighest(std::vector<float>{-1, -5, -7}, identity), 0);
  EXPECT_EQ(EM::FindHighest(std::vector<float>{}, identity), -1);
  EXPECT_EQ(EM::FindKeyWithHighestValue(std::map<std::string, float>{}, identity), "");
  // Keys 2 and 3 share the value 9, and the first in map order is kept.
  EXPECT_EQ(EM::FindKeyWithHighestValue(std::map<int, float>{{1, 2}, {2, 9}, {3, 9}}, identity), 2);
  EXPECT_EQ(EM::Map(std::vector<int>{1, 2}, [](int v) { return v * 10; }), (std::vector<int>{10, 20}));
}

TEST(ExtensionMethods, ToStringListAppliesUpperCaseLast) {
  const std::vector<std::string> words{"Ab", "cD"};
  // With both flags set, the upper case step runs last and decides the result.
  EXPECT_EQ(EM::ToStringList(words, true, true), (std::vector<std::string>{"AB", "CD"}));
  EXPECT_EQ(EM::ToStringList(words, true, false), (std::vector<std::string>{"ab", "cd"}));
  EXPECT_EQ(EM::ToStringList(std::vector<int>{1, 2}, false, false), (std::vector<std::string>{"1", "2"}));
}

TEST(GeneralExtensions, ArrayEqualityAndRandomElements) {
  const std::vector<int> a{1, 2}, b{1, 2}, c{1, 3};
  EXPECT_TRUE(GE::ContentsEquals(a, b));
  EXPECT_FALSE(GE::ContentsEquals(a, c));
  // One null and one real array are unequal, while two nulls are equal. The casts give the bare
  // null pointers an element type.
  EXPECT_FALSE(GE::ContentsEquals(&a, static_cast<const std::vector<int>*>(nullptr)));
  EXPECT_TRUE(GE::ContentsEquals(static_cast<const std::vector<int>*>(nullptr),
                                 static_cast<const std::vector<int>*>(nullptr)));
  EXPECT_TRUE(GE::Contains(a, 2));
  // The fallback 42 is used only for an empty array; without a fallback, the same input throws.
  EXPECT_EQ(GE::PureRandomElement(std::vector<int>{}, 42), 42);
  EXPECT_EQ(GE::PureRandomElement(std::vector<int>{8}), 8);
  EXPECT_THROW(GE::PureRandomElement(std::vector<int>{}), System::ArgumentOutOfRangeException);
}

TEST(MonoExtensions, RemoveObjectAtIndex) {
  namespace ME = Kovra::Extensions::MonoExtensions;
  const std::vector<char> array{'a', 'b', 'c', 'd'};
  EXPECT_EQ(ME::RemoveObjectAtIndex(array, 1), (std::vector<char>{'a', 'c', 'd'}));
  // An index past the end does not throw. The result still has one element fewer, so the last one,
  // d, is dropped.
  EXPECT_EQ(ME::RemoveObjectAtIndex(array, 7), (std::vector<char>{'a', 'b', 'c'}));
  EXPECT_THROW(ME::RemoveObjectAtIndex(std::vector<char>{}, 0), System::ArgumentException);
}

}  // namespace
