/*
 * Checks the ordering, growth and error rules of three heap-based containers. Small cases with
 * hand-picked numbers pin down capacity, slot clearing, tie order and the exceptions thrown when
 * empty. A random run of 3000 steps then applies each operation to both the queue and a std::map
 * and compares them after every step. Most tests end by draining the container, because the
 * removal order shows whether earlier edits broke the heap.
 */
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "lib/extras/heaps/binary_heap.h"
#include "lib/extras/heaps/priority_queue.h"
#include "lib/extras/heaps/priority_queue63.h"

namespace Morvane::Library::Collections {
namespace {

// The sign decides which item leaves first: Ascending(3, 5) is -1, so 3 is removed before 5.
int Ascending(const int& a, const int& b) { return a < b ? -1 : (a > b ? 1 : 0); }

TEST(BinaryHeapTest, GrowsByDoublingAndRemovesInAscendingOrder) {
  BinaryHeap<int> heap(Ascending);
  for (int v : {5, 3, 9, 1, 7}) heap.Add(v);
  // The first Add gives room for 4, as the copy test below shows, so the fifth item doubles it to
  // 8.
  EXPECT_EQ(heap.Capacity(), 8);
  std::vector<int> out;
  while (heap.Count() > 0) out.push_back(heap.Remove());
  EXPECT_EQ(out, (std::vector<int>{1, 3, 5, 7, 9}));
  // Peek on an empty heap yields the default int, while Remove throws.
  EXPECT_EQ(heap.Peek(), 0);
  try {
    heap.Remove();
    FAIL();
  } catch (const System::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Cannot remove item, heap is empty.");
  }
}

TEST(BinaryHeapTest, CopyCopyToAndRemoveItem) {
  BinaryHeap<int> empty(Ascending);
  BinaryHeap<int> copy = empty.Copy();
  EXPECT_EQ(copy.Capacity(), 0);
  copy.Add(1);
  EXPECT_EQ(copy.Capacity(), 4);

  BinaryHeap<int> heap(Ascending);
  for (int v : {4, 2, 3}) heap.Add(v);
  std::vector<int> array(5, -1);
  heap.CopyTo(array, 2);
  // Writing starts at index 2 and leaves the slots before it alone. The items arrive sorted,
  // although they were added as 4, 2, 3.
  EXPECT_EQ(array, (std::vector<int>{-1, -1, 2, 3, 4}));

  heap.Add(1);  // full: count equals capacity
  EXPECT_TRUE(heap.Remove(3));
  EXPECT_FALSE(heap.Remove(8));
  // Removing one of four items leaves three, so index 3 is the vacated slot and must be reset to
  // the default value.
  EXPECT_EQ(heap.Storage()[3], 0);
  // The new item equals the value of a cleared slot. Draining yields exactly one 0, so cleared
  // slots are not mistaken for items.
  heap.Add(0);
  std::vector<int> out;
  while (heap.Count() > 0) out.push_back(heap.Remove());
  EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 4}));
}

TEST(PriorityQueueTest, EqualPrioritiesLeaveInArrivalOrder) {
  PriorityQueue<std::string> queue;
  // The returned positions fit a list whose end is the front of the queue: B goes in at 0 ahead of
  // A, C at 2 behind both, and taking from the end gives C, A, B.
  EXPECT_EQ(queue.Enqueue("A", 1), 0);
  EXPECT_EQ(queue.Enqueue("B", 1), 0);
  EXPECT_EQ(queue.Enqueue("C", 0), 2);
  EXPECT_DOUBLE_EQ(queue.PeekPriority(), 0);
  EXPECT_EQ(queue.Dequeue(), "C");
  EXPECT_EQ(queue.Dequeue(), "A");
  EXPECT_TRUE(queue.RemoveFromQueue("B"));
  // Only Peek tolerates an empty queue; the two calls below throw.
  EXPECT_EQ(queue.Peek(), "");
  EXPECT_THROW(queue.Dequeue(), System::IndexOutOfRangeException);
  EXPECT_THROW(queue.PeekPriority(), System::IndexOutOfRangeException);
}

TEST(PriorityQueue63Test, ChangeAndRemoveKeepHeapOrderAgainstAReference) {
  PriorityQueue63<int, int> queue;
  std::multimap<int, int> reference;  // priority -> value
  std::map<int, int> priorityOf;
  // The fixed seed repeats the same sequence on every run, so a failing step can be reproduced.
  std::mt19937 random(7);
  for (int step = 0; step < 3000; ++step) {
    // Just 40 values for 3000 steps makes both known and unknown values common in each branch.
    const int value = static_cast<int>(random() % 40);
    const int priority = static_cast<int>(random() % 100);
    const auto known = priorityOf.find(value);
    switch (random() % 3) {
      case 0:
        if (known == priorityOf.end()) {
          queue.Enqueue(priority, value);
          priorityOf[value] = priority;
        } else {
          // A value may be queued once only. The map is left as it was, so the count check below
          // also proves that the refused call added nothing.
          EXPECT_THROW(queue.Enqueue(priority, value), System::ArgumentException);
        }
        break;
      case 1:
        EXPECT_EQ(queue.TryChangePriority(value, priority), known != priorityOf.end());
        if (known != priorityOf.end()) known->second = priority;
        break;
      default:
        EXPECT_EQ(queue.Remove(value), known != priorityOf.end());
        if (known != priorityOf.end()) priorityOf.erase(known);
        break;
    }
    ASSERT_EQ(queue.Count(), static_cast<int>(priorityOf.size()));
    const auto& heap = queue.Heap();
    // The parent of entry i sits at (i - 1) / 2, so entries 3 and 4 are both compared with entry
    // 1.
    for (size_t i = 1; i < heap.size(); ++i) ASSERT_LE(heap[(i - 1) / 2].first, heap[i].first);
  }
  int last = -1;
  while (!queue.IsEmpty()) {
    const auto [priority, value] = queue.Dequeue();
    EXPECT_GE(priority, last);
    // Equal priorities may leave in either order, so each pair is checked by its value instead of
    // against a fixed sequence.
    EXPECT_EQ(priorityOf.at(value), priority);
    last = priority;
  }
  EXPECT_THROW(queue.Dequeue(), System::InvalidOperationException);
  EXPECT_THROW(queue.PeekValue(), System::InvalidOperationException);
  using Queue = PriorityQueue63<int, int>;
  // The alias is needed because the comma in the template arguments would split the macro's
  // argument.
  EXPECT_THROW(Queue(nullptr), System::ArgumentNullException);
}

TEST(PriorityQueue63Test, RemovingFromTheMiddleMovesASmallerLastEntryUp) {
  PriorityQueue63<int, std::string> queue;
  // These arrive in heap order: 10 and 2 under 1, 11 and 12 under 10, and 3 under 2. Removing 11
  // puts the last entry, 3, beneath 10, where it has to move up instead of down.
  for (auto [p, v] : std::vector<std::pair<int, std::string>>{{1, "a"}, {10, "b"}, {2, "c"}, {11, "d"}, {12, "e"}, {3, "f"}}) {
    queue.Enqueue(p, v);
  }
  // Setting the priority a value already has still counts as success.
  EXPECT_TRUE(queue.TryChangePriority("c", 2));
  EXPECT_TRUE(queue.Remove("d"));
  std::vector<int> priorities;
  while (!queue.IsEmpty()) priorities.push_back(queue.Dequeue().first);
  EXPECT_EQ(priorities, (std::vector<int>{1, 2, 3, 10, 12}));
}

}  // namespace
}  // namespace Morvane::Library::Collections
