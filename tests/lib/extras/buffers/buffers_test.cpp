/*
 * Exercises the ring-based containers at their edges: full, empty, wrapped around, resized, and
 * built with no slots. Expected contents are written out in full, because the containers differ in
 * what an index means and in which exception they throw. Items are put in, partly taken out, and
 * then compared through the containers' own reads and copies.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "lib/extras/buffers/circular_buffer.h"
#include "lib/extras/buffers/ring_queues.h"

namespace Morvane::Library::Collections {
namespace {

using CircularBuffer::CircularBuffer;

// Empties the buffer as it reads, oldest item first, so a caller that goes on using the buffer
// starts from zero items.
std::vector<std::string> Drain(CircularBuffer<std::string>& buffer) {
  std::vector<std::string> out;
  while (buffer.Size() > 0) out.push_back(buffer.Get());
  return out;
}

TEST(CircularBufferTest, FullBufferRefusesOrOverwrites) {
  CircularBuffer<std::string> strict(3);
  for (const char* s : {"a", "b", "c"}) strict.Put(s);
  try {
    // A buffer built without the overflow flag refuses the fourth item and keeps the three it
    // holds.
    strict.Put("d");
    FAIL();
  } catch (const System::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "The buffer does not have sufficient capacity to put new items.");
  }
  EXPECT_EQ(strict.ToArray(), (std::vector<std::string>{"a", "b", "c"}));

  CircularBuffer<std::string> overflowing(3, true);
  // With overflow allowed, "d" takes the place of the oldest item, "a", and the size stays at 3.
  for (const char* s : {"a", "b", "c", "d"}) overflowing.Put(s);
  EXPECT_EQ(overflowing.Size(), 3);
  EXPECT_EQ(Drain(overflowing), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_THROW(overflowing.Get(), System::InvalidOperationException);

  const std::vector<std::string> many{"1", "2", "3", "4", "5"};
  // The return value counts the items offered, 5, not the 3 that remain. Items "1" and "2" are
  // overwritten within the same call.
  EXPECT_EQ(overflowing.Put(many), 5);
  EXPECT_EQ(Drain(overflowing), (std::vector<std::string>{"3", "4", "5"}));

  CircularBuffer<std::string> none(0, true);
  // Overflow does not help when there is no slot to overwrite, so the put is refused.
  EXPECT_THROW(none.Put("x"), System::InvalidOperationException);
  EXPECT_THROW(CircularBuffer<int>(-1), System::ArgumentException);
}

TEST(CircularBufferTest, RaisingCapacityOfAWrappedBufferKeepsOrder) {
  CircularBuffer<std::string> buffer(3);
  for (const char* s : {"a", "b", "c"}) buffer.Put(s);
  buffer.Get();
  buffer.Get();
  buffer.Put("d");  // items now sit in slots 2 and 0
  // The older item, "c", sits in the last slot and "d" in the first. Growing must carry them over
  // by age, since a plain slot-by-slot copy would put "d" ahead of "c".
  buffer.SetCapacity(5);
  buffer.Put("e");
  EXPECT_EQ(Drain(buffer), (std::vector<std::string>{"c", "d", "e"}));
  // One item is held again, so a capacity of 0 would be too small for the contents and is refused.
  buffer.Put("f");
  EXPECT_THROW(buffer.SetCapacity(0), System::ArgumentOutOfRangeException);
}

TEST(CircularBufferTest, SkipGetCopyAndRemove) {
  CircularBuffer<int> buffer(4);
  for (int v : {1, 2, 3}) buffer.Put(v);
  buffer.Skip(2);
  EXPECT_EQ(buffer.Size(), 1);
  // Skipping more than is stored throws and removes nothing; the single item is still there
  // afterwards.
  EXPECT_THROW(buffer.Skip(2), System::ArgumentOutOfRangeException);
  EXPECT_EQ(buffer.Size(), 1);
  EXPECT_EQ(buffer.Get(), 3);

  for (int v : {7, 8}) buffer.Put(v);
  // The result has the requested length, and positions past the two stored items keep the default
  // value 0.
  EXPECT_EQ(buffer.Get(5), (std::vector<int>{7, 8, 0, 0, 0}));

  for (int v : {4, 5, 6}) buffer.Put(v);
  std::vector<int> copy(4, -1);
  // Arguments are the start position counted from the oldest item, the target, the target position
  // and the count. Items 5 and 6 land at positions 1 and 2, and the -1 at either end shows nothing
  // else was written.
  buffer.CopyTo(1, copy, 1, 2);
  EXPECT_EQ(copy, (std::vector<int>{-1, 5, 6, -1}));
  // Four items are asked for and three are stored. In the next line two are asked for from
  // position 2, where one is left.
  EXPECT_THROW(buffer.CopyTo(0, copy, 0, 4), System::ArgumentOutOfRangeException);
  EXPECT_THROW(buffer.CopyTo(2, copy, 0, 2), System::ArgumentOutOfRangeException);
  EXPECT_TRUE(buffer.Contains(5));
  // Remove succeeds for the oldest item alone: 5 is present but behind 4, so it is refused until 4
  // is gone.
  EXPECT_FALSE(buffer.Remove(5));
  EXPECT_TRUE(buffer.Remove(4));
  EXPECT_EQ(buffer.ToArray(), (std::vector<int>{5, 6}));
}

TEST(CircularBufferTest, SizeStaysRightThroughWrapsFillsAndBulkMoves) {
  CircularBuffer<int> buffer(3, true);
  std::vector<int> reference;
  // Compares the buffer with a plain vector that models it. The ASSERT leaves this lambda, not the
  // whole test, when the sizes differ.
  const auto check = [&] {
    ASSERT_EQ(buffer.Size(), static_cast<int>(reference.size()));
    EXPECT_EQ(buffer.ToArray(), reference);
  };
  for (int round = 0; round < 12; ++round) {
    buffer.Put(round);
    reference.push_back(round);
    if (reference.size() > 3) reference.erase(reference.begin());
    check();
    // A read every third round leaves two items, so later puts alternate between filling a free
    // slot and overwriting.
    if (round % 3 == 2) {
      EXPECT_EQ(buffer.Get(), reference.front());
      reference.erase(reference.begin());
      check();
    }
  }
  const std::vector<int> block{7, 8};
  // The buffer holds 10 and 11 here. Adding 7 and 8 goes one past the capacity, so 10 drops out
  // and 11, 7, 8 remain.
  buffer.Put(block, 0, 2);
  reference.insert(reference.end(), block.begin(), block.end());
  while (reference.size() > 3) reference.erase(reference.begin());
  check();
  std::vector<int> out(3);
  EXPECT_EQ(buffer.Get(out, 0, 3), 3);
  reference.clear();
  check();
  buffer.Put(block, 0, 2);
  // Shrinking to exactly the number of stored items is allowed.
  buffer.SetCapacity(2);
  EXPECT_EQ(buffer.Size(), 2);
  buffer.Clear();
  EXPECT_EQ(buffer.Size(), 0);
  EXPECT_THROW(buffer.Get(), System::InvalidOperationException);
}

TEST(RingQueuesTest, FastQueueGrowsByItsAmount) {
  FastQueue<std::string> queue(2, 2);
  for (const char* s : {"a", "b", "c"}) queue.Enqueue(s);
  // The third item does not fit in 2 slots, so the queue grows by 2 to 4.
  EXPECT_EQ(queue.Capacity(), 4);
  EXPECT_EQ(queue[2], "c");
  // Indexes are bounded by the number of items, 3, not by the capacity of 4.
  EXPECT_THROW(queue[3], System::IndexOutOfRangeException);
  EXPECT_EQ(queue.Dequeue(), "a");
  EXPECT_EQ(queue.Dequeue(), "b");
  EXPECT_EQ(queue.Dequeue(), "c");
  EXPECT_THROW(queue.Dequeue(), System::IndexOutOfRangeException);
}

// Rings of no slots (or a queue that grows by nothing) can be made and read; only taking
// an item fails, with a clear error instead of a division by zero or a write past the end.
TEST(RingQueuesTest, RingsWithoutSlotsRefuseItemsOnly) {
  FastQueue<int> fixed(1, 0);
  fixed.Enqueue(1);
  // The queue is full and grows by 0, so the second item is refused while the first stays
  // readable.
  EXPECT_THROW(fixed.Enqueue(2), System::InvalidOperationException);
  EXPECT_EQ(fixed.Dequeue(), 1);
  FifoBuffer<int> fifo(0);
  RoundList<int> round(0);
  RoundRobinStorageArray<int> storage(0);
  EXPECT_EQ(fifo.Count() + round.Count() + storage.StoredItemCount(), 0);
  EXPECT_FALSE(round.Contains(0));
  EXPECT_THROW(fifo.Add(1), System::InvalidOperationException);
  EXPECT_THROW(round.Add(1), System::InvalidOperationException);
  EXPECT_THROW(storage.Store(1), System::InvalidOperationException);
  // A negative size is refused at construction, whereas zero is accepted.
  EXPECT_THROW(RoundList<int>(-1), System::ArgumentOutOfRangeException);
  EXPECT_THROW(FastQueue<int>(-1, 1), System::ArgumentOutOfRangeException);
}

TEST(RingQueuesTest, FifoBufferReadsNewestFirstAndKeepsTheLastItems) {
  FifoBuffer<int> buffer(3);
  for (int v : {1, 2, 3, 4}) buffer.Add(v);
  EXPECT_EQ(buffer.Count(), 3);
  // Index 0 is the newest item. After four adds into three slots, 1 is gone and the order is 4, 3,
  // 2, which copying and iteration follow too.
  EXPECT_EQ(buffer[0], 4);
  EXPECT_EQ(buffer[1], 3);
  EXPECT_EQ(buffer[2], 2);
  EXPECT_THROW(buffer[3], System::IndexOutOfRangeException);
  std::vector<int> copy(3);
  buffer.CopyTo(copy, 0);
  EXPECT_EQ(copy, (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(std::vector<int>(buffer.begin(), buffer.end()), (std::vector<int>{4, 3, 2}));
  buffer.Clear();
  // Indexing starts afresh after Clear, with the latest add again at 0.
  buffer.Add(8);
  buffer.Add(9);
  EXPECT_EQ(buffer[0], 9);
  EXPECT_EQ(buffer[1], 8);
}

TEST(RingQueuesTest, RoundListAndRoundRobinStorage) {
  RoundList<std::string> list(2);
  for (const char* s : {"a", "b", "c"}) list.Add(s);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_FALSE(list.Contains("a"));
  EXPECT_TRUE(list.Contains("b"));
  EXPECT_TRUE(list.Contains("c"));
  std::vector<std::string> copy(2);
  list.CopyTo(&copy, 0);
  // Copying and iteration go from oldest to newest, the reverse of FifoBuffer.
  EXPECT_EQ(copy, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), copy);
  EXPECT_THROW(list.CopyTo(static_cast<std::vector<std::string>*>(nullptr), 0), System::ArgumentNullException);
  EXPECT_THROW(list.CopyTo(&copy, -1), System::ArgumentOutOfRangeException);

  RoundRobinStorageArray<int> storage(3);
  for (int v : {1, 2, 3, 4}) storage.Store(v);
  EXPECT_EQ(storage.StoredItemCount(), 3);
  // Here an index names a slot, not an age: the fourth item wraps onto slot 0, while 2 and 3 stay
  // where they were stored.
  EXPECT_EQ(storage[0], 4);
  EXPECT_EQ(storage[1], 2);
  EXPECT_EQ(storage[2], 3);
  EXPECT_THROW(storage[3], System::IndexOutOfRangeException);
}

}  // namespace
}  // namespace Morvane::Library::Collections
