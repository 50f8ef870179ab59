/*
 * Stores items in an array where no child comes before its parent by the comparison. Add places an
 * item behind the last one and lifts it; Remove() takes the first, puts the last in its place and
 * sinks it. Both end any full sort, which Remove(item) and CopyTo restore when they need it. The
 * storage always has `capacity` slots, of which the first `count` are in use.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "host/errors/exceptions.h"

namespace Kovra::DataStructure {

// An array-backed binary heap: the item the comparison puts first sits at index 0.
// Remove(item) and CopyTo sort the storage by the heap's own comparison (a sorted array is
// still a valid heap), so they work for any ordering, not only the natural one.
template <class T>
class BinaryHeap {
 public:
  using Compare = std::function<int(const T&, const T&)>;
  static constexpr int DefaultSize = 4;

  explicit BinaryHeap(Compare compare) : data(DefaultSize), capacity(DefaultSize), compare(std::move(compare)) {}

  int Count() const { return count; }
  int Capacity() const { return capacity; }
  void SetCapacity(int value) {
    // Never goes below the count, so no item is lost: asking for 2 with 5 items gives 5.
    const int next = std::max(value, count);
    if (next == capacity) return;
    std::vector<T> storage(static_cast<size_t>(next));
    std::move(data.begin(), data.begin() + count, storage.begin());
    data = std::move(storage);
    capacity = next;
  }
  bool IsReadOnly() const { return false; }

  // The empty value on an empty heap.
  T Peek() const { return count > 0 ? data[0] : T{}; }

  void Add(T item) {
    // Doubles when full. A copy of an empty heap has capacity 0, which doubling would leave at 0,
    // so it starts at 1.
    if (count == capacity) SetCapacity(capacity == 0 ? 1 : capacity * 2);
    data[static_cast<size_t>(count)] = std::move(item);
    // UpHeap finds the new item at index `count`, so the count may only rise afterwards.
    UpHeap();
    ++count;
  }

  // Removes and returns the first item; System::InvalidOperationException when empty.
  T Remove() {
    if (count == 0) throw System::InvalidOperationException("Cannot remove item, heap is empty.");
    T first = std::move(data[0]);
    --count;
    data[0] = std::move(data[static_cast<size_t>(count)]);
    data[static_cast<size_t>(count)] = T{};
    DownHeap();
    return first;
  }

  bool Remove(const T& item) {
    EnsureSort();
    const auto end = data.begin() + count;
    // The search relies on the sort above and goes by the comparison, not by ==: the first item
    // that compares equal is the one removed.
    auto it = std::lower_bound(data.begin(), end, item, [this](const T& a, const T& b) { return compare(a, b) < 0; });
    if (it == end || compare(*it, item) != 0) return false;
    // Closing the gap keeps the order, so `sorted` stays true.
    std::move(it + 1, end, it);
    --count;
    data[static_cast<size_t>(count)] = T{};
    return true;
  }

  void Clear() {
    count = 0;
    data.assign(static_cast<size_t>(capacity), T{});
  }

  // Searches linearly by ==, unlike Remove(item).
  bool Contains(const T& item) const { return std::find(data.begin(), data.begin() + count, item) != data.begin() + count; }

  void CopyTo(std::vector<T>& array, int arrayIndex) {
    EnsureSort();
    if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + static_cast<size_t>(count) > array.size()) {
      throw System::ArgumentException("Destination array is not long enough.", "array");
    }
    std::copy(data.begin(), data.begin() + count, array.begin() + arrayIndex);
  }

  // Same comparison, same items in the same order; its capacity equals its count.
  BinaryHeap Copy() const {
    BinaryHeap copy(compare);
    copy.data.assign(data.begin(), data.begin() + count);
    copy.capacity = count;
    copy.count = count;
    copy.sorted = sorted;
    return copy;
  }

  // Storage order.
  auto begin() const { return data.begin(); }
  auto end() const { return data.begin() + count; }

 private:
  // The shift gives -1 for the root, which ends the loop in UpHeap; dividing by 2 would round to 0
  // and the loop's test would never fail.
  static int Parent(int i) { return (i - 1) >> 1; }
  static int Child1(int i) { return 2 * i + 1; }
  static int Child2(int i) { return 2 * i + 2; }

  void UpHeap() {
    sorted = false;
    int i = count;
    T x = std::move(data[static_cast<size_t>(i)]);
    while (Parent(i) >= 0) {
      const int p = Parent(i);
      if (compare(x, data[static_cast<size_t>(p)]) >= 0) break;
      data[static_cast<size_t>(i)] = std::move(data[static_cast<size_t>(p)]);
      i = p;
    }
    data[static_cast<size_t>(i)] = std::move(x);
  }

  void DownHeap() {
    sorted = false;
    if (count == 0) return;
    T x = std::move(data[0]);
    int i = 0;
    int c = Child1(0);
    while (c < count) {
      const int d = Child2(i);
      // Picks the child that comes first. Taking 1 from 1, 3, 2, 5 in natural order puts 5 at the
      // root; 2 beats 3 and moves up, leaving 2, 3, 5.
      if (d < count && compare(data[static_cast<size_t>(c)], data[static_cast<size_t>(d)]) >= 0) c = d;
      if (compare(x, data[static_cast<size_t>(c)]) <= 0) break;
      data[static_cast<size_t>(i)] = std::move(data[static_cast<size_t>(c)]);
      i = c;
      c = Child1(c);
    }
    data[static_cast<size_t>(i)] = std::move(x);
  }

  void EnsureSort() {
    if (sorted) return;
    std::sort(data.begin(), data.begin() + count, [this](const T& a, const T& b) { return compare(a, b) < 0; });
    sorted = true;
  }

  std::vector<T> data;
  int capacity;
  // True only while the used slots are in full comparison order, which is stricter than heap
  // order.
  bool sorted = false;
  Compare compare;
  int count = 0;
};

}  // namespace Kovra::DataStructure
