/*
 * Checks the order, growth and limits of the project's containers, along with its sorting helpers.
 * The tests fill a small container past a boundary, such as a full buffer or a removed slot, and
 * compare the contents with a result worked out by hand. Containers that sort take a comparer,
 * which alone decides what comes first. Misuse is expected to throw the System exceptions, though
 * a few reads on empty containers return the type's empty value instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "host/errors/exceptions.h"
#include "lib/utility/runtime/containers/binary_heap.h"
#include "lib/utility/runtime/containers/collections.h"
#include "lib/utility/runtime/containers/queues.h"
#include "lib/utility/runtime/containers/sort_array.h"

namespace Kovra::DataStructure {
namespace {

// Compares instead of subtracting, so values at the far ends of the int range cannot overflow.
int Ascending(const int& a, const int& b) { return a < b ? -1 : (a > b ? 1 : 0); }
// Swaps the arguments, which turns the same heap into one that hands out the largest item first.
int Descending(const int& a, const int& b) { return Ascending(b, a); }

// Capacity doubles when an item finds no room: four items fill 4 slots and the fifth makes 8. On
// an empty heap Remove throws, while Peek returns the empty value, 0.
TEST(BinaryHeap, GrowsAndRemovesInOrder) {
  BinaryHeap<int> heap(Ascending);
  for (int v : {5, 3, 8, 1}) heap.Add(v);
  EXPECT_EQ(heap.Capacity(), 4);
  EXPECT_EQ(heap.Peek(), 1);
  heap.Add(9);
  EXPECT_EQ(heap.Capacity(), 8);
  std::vector<int> out;
  while (heap.Count() > 0) out.push_back(heap.Remove());
  EXPECT_EQ(out, (std::vector<int>{1, 3, 5, 8, 9}));
  // Caught by hand because the message is part of what is checked; FAIL ends the test if nothing
  // was thrown.
  try {
    heap.Remove();
    FAIL();
  } catch (const System::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Cannot remove item, heap is empty.");
  }
  EXPECT_EQ(heap.Peek(), 0);
}

// Removing 7 takes an item from inside the heap, not its top, so the rest has to be put in order
// again. An absent item gives false and changes nothing.
TEST(BinaryHeap, RemovingAnItemKeepsAMaxHeapValid) {
  BinaryHeap<int> heap(Descending);
  for (int v : {4, 9, 1, 7, 3}) heap.Add(v);
  EXPECT_TRUE(heap.Remove(7));
  EXPECT_FALSE(heap.Remove(42));
  std::vector<int> copy(4);
  heap.CopyTo(copy, 0);
  EXPECT_EQ(copy, (std::vector<int>{9, 4, 3, 1}));
  std::vector<int> out;
  while (heap.Count() > 0) out.push_back(heap.Remove());
  EXPECT_EQ(out, (std::vector<int>{9, 4, 3, 1}));
}

TEST(BinaryHeap, CopiesAndContains) {
  BinaryHeap<int> empty(Ascending);
  auto copy = empty.Copy();
  // A copy of an empty heap has no slots at all, so growth must manage to start from 0, where
  // doubling alone would stay at 0.
  EXPECT_EQ(copy.Capacity(), 0);
  copy.Add(2);
  EXPECT_EQ(copy.Capacity(), 1);
  BinaryHeap<int> heap(Ascending);
  heap.Add(3);
  EXPECT_FALSE(heap.Contains(0));  // free slots hold the empty value, but are not items
  auto other = heap.Copy();
  other.Add(1);
  EXPECT_EQ(other.Remove(), 1);
  EXPECT_EQ(heap.Count(), 1);
}

TEST(FastQueue, WrapsThenGrowsKeepingOrder) {
  FastQueue<char> queue(4, 4);
  for (char c : std::string("ABCD")) queue.Enqueue(c);
  EXPECT_EQ(queue.Dequeue(), 'A');
  // E goes into the slot A left, so the items now wrap round the end of the storage. Growing for F
  // must unroll them from the oldest on, or the indices would no longer follow the queue's order.
  queue.Enqueue('E');
  EXPECT_EQ(std::string({queue[0], queue[1], queue[2], queue[3]}), "BCDE");
  EXPECT_EQ(queue.Capacity(), 4);
  queue.Enqueue('F');
  EXPECT_EQ(queue.Capacity(), 8);
  EXPECT_EQ(std::string({queue[0], queue[1], queue[2], queue[3], queue[4]}), "BCDEF");
  // The limit is the count of 5 items, not the capacity of 8.
  EXPECT_THROW(queue.Get(5), System::IndexOutOfRangeException);
  FastQueue<int> empty(1, 1);
  EXPECT_THROW(empty.Dequeue(), System::IndexOutOfRangeException);
  EXPECT_THROW(FastQueue<int>(1, 0), System::ArgumentOutOfRangeException);
}

TEST(FastQueue, GrowingByNothingOrLessKeepsItsItems) {
  FastQueue<std::string> queue(2, 2);
  queue.Enqueue("a");
  queue.Enqueue("b");
  queue.Grow(0);  // full, and stays so: the next item still goes into fresh room
  queue.Enqueue("c");
  EXPECT_EQ(queue.Capacity(), 4);
  EXPECT_EQ(queue[0] + queue[1] + queue[2], "abc");
  // Shrinking from 4 to 3 still holds the three items. One less would lose an item, so the next
  // call is refused and the capacity stays.
  queue.Grow(-1);
  EXPECT_EQ(queue.Capacity(), 3);
  EXPECT_THROW(queue.Grow(-1), System::ArgumentOutOfRangeException);
  EXPECT_EQ(queue.Capacity(), 3);
  // Past the int range: refused, not wrapped round to a negative size.
  EXPECT_THROW(queue.Grow(std::numeric_limits<int>::max()), System::ArgumentOutOfRangeException);
  EXPECT_EQ(queue.Capacity(), 3);
  for (const char* item : {"a", "b", "c"}) EXPECT_EQ(queue.Dequeue(), item);
}

TEST(FifoBuffer, KeepsTheNewestItems) {
  // With room for three, adding "d" pushes out "a", the oldest; Items lists the newest first.
  FifoBuffer<std::string> buffer(3);
  for (const char* s : {"a", "b", "c", "d"}) buffer.Add(s);
  EXPECT_EQ(buffer.Count(), 3);
  EXPECT_EQ(buffer.Items(), (std::vector<std::string>{"d", "c", "b"}));
  EXPECT_THROW(buffer.ItemAt(3), System::IndexOutOfRangeException);
  buffer.Clear();
  buffer.Add("x");
  buffer.Add("y");
  EXPECT_EQ(buffer.Items(), (std::vector<std::string>{"y", "x"}));
  EXPECT_TRUE(buffer.Remove("x"));
  std::vector<std::string> copy(1);
  buffer.CopyTo(copy, 0);
  EXPECT_EQ(copy[0], "y");
  EXPECT_THROW(FifoBuffer<int>(0), System::ArgumentOutOfRangeException);
}

// An index names a storage slot, not an age: the fourth value overwrites slot 0, giving 4, 2, 3.
// After Clear even slot 0 is out of range.
TEST(RoundRobinStorageArray, KeepsTheLastValuesInRawSlots) {
  RoundRobinStorageArray<float> ring(3);
  for (float v : {1.0f, 2.0f, 3.0f, 4.0f}) ring.Store(v);
  EXPECT_EQ(ring.StoredItemCount(), 3);
  EXPECT_EQ(ring[0], 4.0f);
  EXPECT_EQ(ring[1], 2.0f);
  EXPECT_EQ(ring[2], 3.0f);
  ring.Clear();
  EXPECT_THROW(ring[0], System::IndexOutOfRangeException);
  EXPECT_THROW(RoundRobinStorageArray<int>(0), System::ArgumentOutOfRangeException);
}

TEST(ShuffleBag, DrawsEachItemOncePerRound) {
  host::Random random(7);
  ShuffleBag<char> bag(random);
  for (char c : std::string("abc")) bag.Add(c);
  std::string round;
  for (int i = 0; i < 3; ++i) round += bag.Next();
  // The order of the draws is random, so the round is sorted before comparing; what counts is that
  // no letter is missing or repeated.
  std::sort(round.begin(), round.end());
  EXPECT_EQ(round, "abc");
  ShuffleBag<char> one(random);
  one.Add('z');
  EXPECT_EQ(one.Next(), 'z');
  EXPECT_EQ(one.Next(), 'z');
  bag.Clear();
  EXPECT_EQ(bag.Next(), '\0');
}

TEST(PackedArray, FillsHolesWithTheLastItem) {
  PackedArray<char> zero(0);
  EXPECT_EQ(zero.Add('a'), 0);
  EXPECT_EQ(zero.Capacity(), 2);
  PackedArray<char> array(3);
  for (char c : std::string("abc")) array.Add(c);
  // The last item, "c", moves into the hole, so an index kept from before a removal may now name
  // another item. The freed slot reads as the empty value, yet removing it throws because it lies
  // past the length.
  array.Remove(0);
  EXPECT_EQ(array.Length(), 2);
  EXPECT_EQ(array[0], 'c');
  EXPECT_EQ(array[1], 'b');
  EXPECT_EQ(array[2], '\0');
  EXPECT_THROW(array.Remove(2), System::IndexOutOfRangeException);
}

// The bracket operator inserts an empty inner map for an unknown key, so the plain lookup has to
// be checked first.
TEST(MultiKeyDictionary, ReadingCreatesInnerMapsButContainsKeyDoesNot) {
  MultiKeyDictionary<std::string, int, float> map;
  EXPECT_FALSE(map.ContainsKey("absent", 1));
  EXPECT_FALSE(map.contains("absent"));
  EXPECT_TRUE(map["first"].empty());
  EXPECT_TRUE(map.contains("first"));
  map["first"][2] = 1.5f;
  EXPECT_TRUE(map.ContainsKey("first", 2));
}

TEST(SortedList, StaysSortedAfterWrites) {
  SortedList<int> list(Ascending);
  for (int v : {3, 1, 2}) list.Add(v);
  // The position given is not kept: 9 sorts to the end, giving 1, 2, 3, 9. Set then replaces the 2
  // at index 1 with 0, which moves to the front.
  list.Insert(0, 9);
  list.Set(1, 0);
  EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{0, 1, 3, 9}));
}

TEST(Comparers, NamesPositionsAndNaN) {
  std::vector<std::string> texts{"b", "a", "c"};
  SortArray::SortStrings(texts, false);
  EXPECT_EQ(texts, (std::vector<std::string>{"c", "b", "a"}));
  std::vector<host::Vec3> points{{2, 0, 0}, {NAN, 0, 0}, {1, 0, 0}};
  SortArray::SortVector3OnX(points, true);
  // The sort puts NaN ahead of the numbers, whereas the Y comparer below calls NaN equal to
  // whatever it meets.
  EXPECT_TRUE(std::isnan(points[0].x));
  EXPECT_EQ(points[1].x, 1.0f);
  const Pemdra::Vector3_SortByPositionY byY;
  EXPECT_EQ(byY.Compare({0, 1, 0}, {0, 1, 0}), 0);
  EXPECT_EQ(byY.Compare({0, NAN, 0}, {0, 1, 0}), 0);
  EXPECT_EQ(byY.Compare({0, 2, 0}, {0, 1, 0}), 1);
  // A null text counts as smaller than an existing one.
  EXPECT_EQ(CompareTexts(nullptr, &texts[0]), -1);
}

}  // namespace
}  // namespace Kovra::DataStructure
