/*
 * Pins down the behaviour of several collections and sorting helpers: how storage grows and is
 * kept, what order items end up in, and which index or write is refused. Each test builds its own
 * containers and walks one of them through a sequence of changes, so later expectations in a test
 * depend on the earlier steps. The sorting test also needs an engine, because it sorts real scene
 * objects by name.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "lib/extras/sorted/keyed_dictionaries.h"
#include "lib/extras/sorted/list_not_released.h"
#include "lib/extras/sorted/packed_array.h"
#include "lib/extras/sorted/sort_array.h"
#include "lib/extras/sorted/sorted_list.h"

namespace Morvane::Library::Collections {
namespace {

TEST(ListNotReleasedTest, StorageGrowsFromThirtyTwoAndSurvivesClear) {
  ListNotReleased<int> list;
  // The 33rd item is one more than the initial 32 slots hold, so the storage doubles to 64.
  for (int i = 0; i < 33; ++i) list.Add(i);
  EXPECT_EQ(list.StorageLength(), 64);
  list.Clear();
  for (int i = 0; i < 10; ++i) list.Add(i);
  EXPECT_EQ(list.StorageLength(), 64);
  EXPECT_EQ(list[20], 20);  // a leftover past the count, inside the storage
  EXPECT_THROW(list[64], System::IndexOutOfRangeException);
  EXPECT_EQ(list.ToArray().size(), 10u);
  // ToArray trims the storage to the ten items in use, so spare room from earlier growth is gone
  // after the call.
  EXPECT_EQ(list.StorageLength(), 10);

  ListNotReleased<int> empty;
  empty.Add(1);
  empty.Clear();
  EXPECT_EQ(empty.ToArray().data(), nullptr);
  EXPECT_EQ(empty.StorageLength(), 0);
  EXPECT_EQ(empty.Pop(), 0);
}

TEST(ListNotReleasedTest, InsertRemovePopAndStableSort) {
  ListNotReleased<std::string> list;
  for (const char* s : {"a", "b", "c"}) list.Add(s);
  // An index past the end appends: with three items, index 5 puts x last. The insert at 0 then
  // shifts everything up, giving z, a, b, c, x. A negative index is still an error, as checked
  // below.
  list.Insert(5, "x");
  list.Insert(0, "z");
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), (std::vector<std::string>{"z", "a", "b", "c", "x"}));
  EXPECT_TRUE(list.Remove("b"));
  EXPECT_EQ(list[4], "");  // the vacated slot holds nothing stale
  EXPECT_EQ(list.Pop(), "x");
  EXPECT_THROW(list.Insert(-1, "q"), System::ArgumentOutOfRangeException);

  struct Tagged {
    int key;
    char tag;
    bool operator==(const Tagged&) const = default;
  };
  ListNotReleased<Tagged> tagged;
  for (Tagged t : {Tagged{3, 'a'}, Tagged{1, 'b'}, Tagged{2, 'c'}, Tagged{1, 'd'}}) tagged.Add(t);
  // Keys 3, 1, 2, 1 carry the tags a, b, c, d. Both items with key 1 come first and must keep the
  // order they were added in, so b precedes d and the result reads bdca.
  tagged.Sort([](const Tagged& l, const Tagged& r) { return l.key - r.key; });
  std::string order;
  for (const Tagged& t : tagged) order += t.tag;
  EXPECT_EQ(order, "bdca");
}

TEST(PackedArrayTest, RemovalMovesTheLastItemIn) {
  PackedArray<std::string> array(0);
  EXPECT_EQ(array.Add("a"), 0);
  EXPECT_EQ(array.Capacity(), 2);
  array.Add("b");
  array.Add("c");
  // The gap is filled by the last item instead of shifting the rest, so a, b, c becomes c, b.
  // Indexes held from before a removal may therefore point at another item.
  array.Remove(0);
  EXPECT_EQ(array.Length(), 2);
  EXPECT_EQ(array[0], "c");
  EXPECT_EQ(array[1], "b");
  array.Remove(std::string("c"));
  EXPECT_EQ(array.Length(), 1);
  EXPECT_EQ(array[0], "b");
  // Indexing is bounded by the storage and not by Length: slot 2 lies past the single remaining
  // item yet reads as an empty string, while slot 4 throws.
  EXPECT_EQ(array[2], "");
  EXPECT_THROW(array[4], System::IndexOutOfRangeException);
}

TEST(SortedListTest, KeepsComparerOrderWhateverTheInsertIndex) {
  // The comparer returns true when its first argument belongs in front, so this list runs from
  // high to low.
  SortedList<int> list([](const int& a, const int& b) { return a > b; });
  for (int v : {2, 9, 4}) list.Add(v);
  list.Insert(0, 1);
  // Set replaces the item at index 0, here the 9 of 9, 4, 2, 1, and the new 5 is then placed by
  // the comparer. The index given to Insert above likewise does not decide where the 1 ends up.
  list.Set(0, 5);
  EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{5, 4, 2, 1}));
  EXPECT_THROW(list[4], System::ArgumentOutOfRangeException);
}

TEST(SortArrayTest, TextsAndVectors) {
  std::vector<std::string> texts{"b", "a", "c"};
  SortArray::SortStrings(texts, false);
  EXPECT_EQ(texts, (std::vector<std::string>{"c", "b", "a"}));
  // Culture-aware, not by bytes: case and accents rank after the letter itself.
  std::vector<std::string> words{"z", "\xC3\xA9", "b", "B", "a", "e", "A"};
  SortArray::SortStrings(words, true);
  EXPECT_EQ(words, (std::vector<std::string>{"a", "A", "b", "B", "e", "\xC3\xA9", "z"}));
  host::Engine engine;
  std::vector<host::SceneObject*> objects;
  for (const char* name : {"\xC3\xA9t\xC3\xA9", "Zoo", "abc"}) objects.push_back(&engine.GetScene().CreateObject(name));
  SortArray::SortEngineObjectsByName(objects, true);
  EXPECT_EQ(objects[0]->Name(), "abc");
  EXPECT_EQ(objects[1]->Name(), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(objects[2]->Name(), "Zoo");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares false with everything, which would break a sort built on a bare less-than. The
  // helper gives it a fixed place, ahead of all numbers when ascending.
  std::vector<host::Vec3> vectors{{2, 0, 0}, {nan, 0, 0}, {-1, 0, 0}};
  SortArray::SortVector3OnX(vectors, true);
  EXPECT_TRUE(std::isnan(vectors[0].x));
  EXPECT_EQ(vectors[1].x, -1);
  EXPECT_EQ(vectors[2].x, 2);
}

TEST(KeyedDictionariesTest, TwoLevelReadCreatesAndReadOnlyViewRefusesWrites) {
  MultiKeyDictionary<std::string, int, float> twoLevel;
  // ContainsKey must not add the outer key it asks about, whereas the indexing below creates an
  // empty inner dictionary.
  EXPECT_FALSE(twoLevel.ContainsKey("k2", 1));
  EXPECT_EQ(twoLevel.count("k2"), 0u);
  EXPECT_TRUE(twoLevel["k"].empty());
  EXPECT_EQ(twoLevel.count("k"), 1u);

  std::unordered_map<std::string, int> map{{"a", 1}};
  ReadOnlyDictionary<std::string, int> view(map);
  // The view refers to the map and holds no copy, so an entry added after its construction shows
  // up in it.
  map["b"] = 2;
  EXPECT_EQ(view.Count(), 2);
  EXPECT_EQ(view["b"], 2);
  std::vector<std::string> keys(view.Keys().begin(), view.Keys().end());
  std::vector<int> values(view.Values().begin(), view.Values().end());
  std::sort(keys.begin(), keys.end());
  std::sort(values.begin(), values.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(values, (std::vector<int>{1, 2}));
  std::vector<std::pair<std::string, int>> copy(3);
  // Copying from index 1 fills slots 1 and 2 of three and leaves slot 0 untouched. Starting at 2
  // would leave one slot for two entries, which is refused.
  view.CopyTo(copy, 1);
  std::sort(copy.begin() + 1, copy.end());
  EXPECT_EQ(copy, (std::vector<std::pair<std::string, int>>{{}, {"a", 1}, {"b", 2}}));
  EXPECT_THROW(view.CopyTo(copy, 2), System::ArgumentException);  // no room for both
  try {
    view.Add("c", 3);
    FAIL();
  } catch (const System::NotSupportedException& e) {
    EXPECT_STREQ(e.what(), "This dictionary is read-only");
  }
  EXPECT_THROW(view.Clear(), System::NotSupportedException);
}

}  // namespace
}  // namespace Morvane::Library::Collections
