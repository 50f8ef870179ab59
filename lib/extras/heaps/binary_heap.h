/*
 * Keeps its items in one vector whose first slot holds an item that no other orders before. Add
 * writes just past the live items and sifts up, while Remove() refills the root from the tail and
 * sifts down. Both sifts clear the sorted flag; CopyTo and Remove(item) go through EnsureSort,
 * which reorders the same storage in place and sets the flag again.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "host/errors/exceptions.h"
#include "lib/extras/helpers/collection_helpers.h"

namespace Morvane::Library::Collections {

// An array-backed binary min-heap under a caller's comparison (negative: a before b).
// Sifts move a hole instead of swapping; the sorted flag lets CopyTo and Remove(item)
// sort once between two sifts, and a sorted array is still a valid heap.
template <class T, class Compare = std::function<int(const T&, const T&)>>
class BinaryHeap {
 public:
  static constexpr int DefaultSize = 4;

  explicit BinaryHeap(Compare compare) : data_(DefaultSize), compare_(std::move(compare)) {}

  int Count() const { return count_; }
  int Capacity() const { return static_cast<int>(data_.size()); }
  // A value below count_ is raised to it, so no item is dropped: with 5 items, asking for 2 gives
  // capacity 5.
  void SetCapacity(int value) {
    const int capacity = std::max(value, count_);
    if (capacity == Capacity()) return;
    std::vector<T> storage(static_cast<size_t>(capacity));
    std::move(data_.begin(), data_.begin() + count_, storage.begin());
    data_ = std::move(storage);
  }
  bool IsReadOnly() const { return false; }

  // An empty heap gives a default value here, whereas Remove() throws.
  T Peek() const { return count_ == 0 ? T{} : data_[0]; }

  void Clear() {
    count_ = 0;
    data_ = std::vector<T>(data_.size());
  }

  void Add(T item) {
    // Zero capacity, left by SetCapacity(0) or by copying an empty heap, cannot be doubled, so
    // growth restarts at DefaultSize.
    if (count_ == Capacity()) SetCapacity(Capacity() == 0 ? DefaultSize : Capacity() * 2);
    data_[static_cast<size_t>(count_)] = std::move(item);
    // SiftUp takes count_ as the index of the new item, so the count may rise only afterwards.
    SiftUp();
    ++count_;
  }

  T Remove() {
    if (count_ == 0) throw System::InvalidOperationException("Cannot remove item, heap is empty.");
    T value = std::move(data_[0]);
    --count_;
    // The tail item moves to the root and sinks: taking 1 from [1, 3, 2, 5] puts 5 on top, then 2
    // rises past it, leaving [2, 3, 5].
    data_[0] = std::move(data_[static_cast<size_t>(count_)]);
    data_[static_cast<size_t>(count_)] = T{};
    SiftDown();
    return value;
  }

  // Matches by a comparison result of 0, not by == as Contains does. The binary search needs
  // ascending order, hence the sort first.
  bool Remove(const T& item) {
    EnsureSort();
    const auto first = data_.begin();
    const auto last = first + count_;
    const auto found = std::lower_bound(first, last, item, [this](const T& a, const T& b) { return compare_(a, b) < 0; });
    if (found == last || compare_(*found, item) != 0) return false;
    // Shifting the tail down by one keeps the order, so sorted_ stays valid.
    std::move(found + 1, last, found);
    data_[static_cast<size_t>(count_ - 1)] = T{};
    --count_;
    return true;
  }

  bool Contains(const T& item) const {
    return std::find(data_.begin(), data_.begin() + count_, item) != data_.begin() + count_;
  }

  // Writes in ascending order. It is not const because the sort rearranges the heap's own storage.
  template <class Array>
  void CopyTo(Array& array, int arrayIndex) {
    EnsureSort();
    Framework::Helpers::ArrayHelper::CopyTo(data_.begin(), data_.begin() + count_, array, arrayIndex);
  }

  // The copy's capacity equals its count, so its next Add grows the storage.
  BinaryHeap Copy() const {
    BinaryHeap copy(compare_);
    copy.data_.assign(data_.begin(), data_.begin() + count_);
    copy.count_ = count_;
    copy.sorted_ = sorted_;
    return copy;
  }

  // The storage itself, for inspection; slots from Count on hold default values.
  const std::vector<T>& Storage() const { return data_; }

 private:
  // The shift gives -1 for index 0, which ends SiftUp's loop at the root; dividing by 2 would give
  // 0.
  static int Parent(int i) { return (i - 1) >> 1; }

  void SiftUp() {
    sorted_ = false;
    int p = count_;
    T item = std::move(data_[static_cast<size_t>(p)]);
    while (Parent(p) >= 0) {
      const int parent = Parent(p);
      if (compare_(item, data_[static_cast<size_t>(parent)]) >= 0) break;
      data_[static_cast<size_t>(p)] = std::move(data_[static_cast<size_t>(parent)]);
      p = parent;
    }
    data_[static_cast<size_t>(p)] = std::move(item);
  }

  void SiftDown() {
    sorted_ = false;
    int p = 0;
    T item = std::move(data_[0]);
    for (;;) {
      const int c1 = 2 * p + 1;
      if (c1 >= count_) break;
      const int c2 = c1 + 1;
      int n = c1;
      // The last parent may have one child, so c2 is checked against count_ before it is read. On
      // a tie the right child is taken.
      if (c2 < count_ && compare_(data_[static_cast<size_t>(c1)], data_[static_cast<size_t>(c2)]) >= 0) n = c2;
      if (compare_(item, data_[static_cast<size_t>(n)]) <= 0) break;
      data_[static_cast<size_t>(p)] = std::move(data_[static_cast<size_t>(n)]);
      p = n;
    }
    data_[static_cast<size_t>(p)] = std::move(item);
  }

  void EnsureSort() {
    if (sorted_) return;
    std::sort(data_.begin(), data_.begin() + count_, [this](const T& a, const T& b) { return compare_(a, b) < 0; });
    sorted_ = true;
  }

  std::vector<T> data_;
  int count_ = 0;
  bool sorted_ = false;
  Compare compare_;
};

}  // namespace Morvane::Library::Collections
