/*
 * Holds items in four kinds of ring over a std::vector, which differ in what a full ring does and
 * in the order an index counts. FastQueue grows and counts from the oldest item, FifoBuffer
 * overwrites and counts from the newest, RoundList overwrites and walks from the oldest, and
 * RoundRobinStorageArray overwrites and reads by raw slot. A size of zero is accepted, but adding
 * then throws unless a FastQueue may grow. None of the classes holds a lock, so callers that share
 * one between threads must guard it themselves.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "host/errors/exceptions.h"
#include "lib/extras/helpers/collection_helpers.h"

namespace Morvane::Library::Collections {

namespace ring_detail {
inline System::IndexOutOfRangeException BadIndex() {
  return System::IndexOutOfRangeException("Index was outside the bounds of the array.");
}
inline void RequireNotNegative(int value, const char* name) {
  if (value < 0) throw System::ArgumentOutOfRangeException(std::string(name) + " must not be negative.", name);
}
// A ring without slots can be made and read, but it cannot take an item.
[[noreturn]] inline void ThrowNoSlots() {
  throw System::InvalidOperationException("The ring has no slots to take an item.");
}

// Walks a ring by age through the owner's accessor for the i-th item of its order.
template <class Owner, class T, const T& (Owner::*At)(int) const>
class AgeIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = T;
  using difference_type = std::ptrdiff_t;
  using pointer = const T*;
  using reference = const T&;

  AgeIterator() = default;
  AgeIterator(const Owner* owner, int index) : owner_(owner), index_(index) {}
  // Each dereference asks the owner again, so the iterator follows a position and not an item:
  // after an add the same index can give another item.
  reference operator*() const { return (owner_->*At)(index_); }
  pointer operator->() const { return &**this; }
  AgeIterator& operator++() {
    ++index_;
    return *this;
  }
  AgeIterator operator++(int) {
    AgeIterator before = *this;
    ++index_;
    return before;
  }
  // Owners are not compared, so only iterators of the same container may be compared.
  friend bool operator==(const AgeIterator& a, const AgeIterator& b) { return a.index_ == b.index_; }

 private:
  const Owner* owner_ = nullptr;
  int index_ = 0;
};
}  // namespace ring_detail

// A ring queue with index access that grows by a fixed number of slots when full.
template <class T>
class FastQueue {
 public:
  FastQueue(int initialCapacity, int growAmount) : growAmount_(growAmount) {
    ring_detail::RequireNotNegative(growAmount, "growAmount");
    ring_detail::RequireNotNegative(initialCapacity, "initialCapacity");
    buffer_.resize(static_cast<size_t>(initialCapacity));
    capacity_ = initialCapacity;
  }

  int Count() const { return size_; }
  int Capacity() const { return capacity_; }

  T& operator[](int index) { return buffer_[SlotOf(index)]; }
  const T& operator[](int index) const { return buffer_[SlotOf(index)]; }
  const T& Get(int index) const { return (*this)[index]; }

  // A full queue that grows by nothing has nowhere to put the item.
  void Enqueue(T item) {
    // In a full ring nextIndex_ equals startIndex_, the oldest item, so growing has to come before
    // the write.
    if (size_ == capacity_) {
      if (growAmount_ == 0) ring_detail::ThrowNoSlots();
      Grow(growAmount_);
    }
    buffer_[static_cast<size_t>(nextIndex_)] = std::move(item);
    ++size_;
    nextIndex_ = nextIndex_ + 1 == capacity_ ? 0 : nextIndex_ + 1;
  }

  T Dequeue() {
    if (size_ == 0) throw ring_detail::BadIndex();
    T item = std::move(buffer_[static_cast<size_t>(startIndex_)]);
    // Drops whatever a moved-from item may still hold; otherwise it would stay until the slot is
    // written again.
    buffer_[static_cast<size_t>(startIndex_)] = T{};
    --size_;
    startIndex_ = startIndex_ + 1 == capacity_ ? 0 : startIndex_ + 1;
    return item;
  }

 private:
  size_t SlotOf(int index) const {
    if (index < 0 || index >= size_) throw ring_detail::BadIndex();
    // With capacity 4 and startIndex_ 3, index 2 is slot (2 + 3) % 4 = 1. The range check also
    // keeps a capacity of 0 away from the modulo.
    return static_cast<size_t>((index + startIndex_) % capacity_);
  }

  // Lays the items out by age from slot 0. SlotOf needs the old capacity_ and startIndex_, so both
  // change only after the loop. A full ring of 3 with startIndex_ 2 moves slots 2, 0, 1 to 0, 1,
  // 2. The amount must be above zero, or nextIndex_ would point past the end.
  void Grow(int amount) {
    std::vector<T> grown(static_cast<size_t>(capacity_ + amount));
    for (int i = 0; i < size_; ++i) grown[static_cast<size_t>(i)] = std::move(buffer_[SlotOf(i)]);
    buffer_ = std::move(grown);
    startIndex_ = 0;
    nextIndex_ = size_;
    capacity_ += amount;
  }

  std::vector<T> buffer_;
  int growAmount_;
  int capacity_ = 0;
  int size_ = 0;
  int startIndex_ = 0;
  int nextIndex_ = 0;
};

// Keeps the last Size items; index 0 is the newest. Enumeration runs the same way,
// newest first.
template <class T>
class FifoBuffer {
 public:
  explicit FifoBuffer(int size) : size_(size) {
    ring_detail::RequireNotNegative(size, "size");
    list_.reserve(static_cast<size_t>(size));
  }

  int Size() const { return size_; }
  void SetSize(int size) {
    ring_detail::RequireNotNegative(size, "size");
    size_ = size;
  }
  int Count() const { return static_cast<int>(list_.size()); }
  bool IsReadOnly() const { return false; }

  // The returned reference points into list_ and is good only until the buffer next changes.
  const T& Add(T item) {
    if (size_ == 0) ring_detail::ThrowNoSlots();
    NextIndex();
    // A startIndex_ of -1 means the list runs plainly from oldest to newest; otherwise startIndex_
    // is the slot of the newest item.
    if (startIndex_ == -1) {
      list_.push_back(std::move(item));
      return list_.back();
    }
    const auto at = static_cast<size_t>(startIndex_);
    // There can be room here after a Clear, a Remove or a larger SetSize. Inserting right behind
    // the newest item shifts the older run up and keeps the order.
    if (Count() < size_) {
      list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    } else {
      list_[at] = std::move(item);
    }
    return list_[at];
  }

  const T& operator[](int index) const { return list_[ListIndex(index)]; }
  const T& ItemAt(int index) const { return (*this)[index]; }
  using const_iterator = ring_detail::AgeIterator<FifoBuffer, T, &FifoBuffer::ItemAt>;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, Count()}; }

  void Clear() {
    list_.clear();
    startIndex_ = 0;
  }
  bool Contains(const T& item) const { return std::find(list_.begin(), list_.end(), item) != list_.end(); }
  bool Remove(const T& item) {
    const auto found = std::find(list_.begin(), list_.end(), item);
    if (found == list_.end()) return false;
    const int index = static_cast<int>(found - list_.begin());
    list_.erase(found);
    // Erasing at or before the newest item's slot shifts that slot down by one. Removing the
    // newest from slot 0 gives -1, which fits: the rest then runs from oldest to newest.
    if (startIndex_ >= index) --startIndex_;
    return true;
  }
  template <class Array>
  void CopyTo(Array& array, int arrayIndex) const {
    Framework::Helpers::ArrayHelper::CopyTo(begin(), end(), array, arrayIndex);
  }

 private:
  void NextIndex() {
    if (startIndex_ == -1 && Count() < size_) return;
    startIndex_ = (startIndex_ + 1) % size_;
    // After Clear the step can give 1 while the list is empty; without this cap the insert
    // position would lie past the end.
    if (startIndex_ > Count()) startIndex_ = Count();
  }
  size_t ListIndex(int index) const {
    if (index < 0 || index >= Count()) throw ring_detail::BadIndex();
    // Here k counts from the oldest item. Size 3 after A, B, C, D holds D, B, C with startIndex_
    // 0, so index 0 gives k = 2 and slot (2 + 0 + 1) % 3 = 0, which is D.
    const int k = Count() - 1 - index;
    return static_cast<size_t>(startIndex_ == -1 ? k : (k + startIndex_ + 1) % Count());
  }

  std::vector<T> list_;
  int startIndex_ = -1;
  int size_;
};

// A fixed ring of the last N items; adds overwrite the oldest. Enumeration runs oldest
// first.
template <class T>
class RoundList {
 public:
  explicit RoundList(int maxCount) {
    ring_detail::RequireNotNegative(maxCount, "maxCount");
    data_.resize(static_cast<size_t>(maxCount));
  }

  int Count() const { return count_; }
  bool IsReadOnly() const { return false; }

  void Add(T item) {
    if (data_.empty()) ring_detail::ThrowNoSlots();
    data_[static_cast<size_t>(insertIndex_)] = std::move(item);
    if (count_ < static_cast<int>(data_.size())) ++count_;
    insertIndex_ = (insertIndex_ + 1) % static_cast<int>(data_.size());
  }
  void Clear() {
    // The used slots are the first count_ ones: a ring fills from slot 0, and a full one uses them
    // all.
    std::fill(data_.begin(), data_.begin() + count_, T{});
    count_ = 0;
    insertIndex_ = 0;
  }
  bool Contains(const T& item) const {
    return std::find(data_.begin(), data_.begin() + count_, item) != data_.begin() + count_;
  }
  // The i-th oldest item.
  const T& Oldest(int i) const {
    if (i < 0 || i >= count_) throw ring_detail::BadIndex();
    // Once the ring is full, the next slot to overwrite is also the oldest item. Size 3 after A,
    // B, C, D has insertIndex_ 1, so Oldest(0) is B.
    const int first = count_ < static_cast<int>(data_.size()) ? 0 : insertIndex_;
    return data_[static_cast<size_t>((first + i) % static_cast<int>(data_.size()))];
  }
  using const_iterator = ring_detail::AgeIterator<RoundList, T, &RoundList::Oldest>;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }
  template <class Array>
  void CopyTo(Array* array, int arrayIndex) const {
    if (array == nullptr) throw System::ArgumentNullException("Value cannot be null.", "array");
    if (arrayIndex < 0) throw System::ArgumentOutOfRangeException("Non-negative number required.", "arrayIndex");
    Framework::Helpers::ArrayHelper::CopyTo(begin(), end(), *array, arrayIndex);
  }

 private:
  std::vector<T> data_;
  int count_ = 0;
  int insertIndex_ = 0;
};

// A fixed ring storage of the last N values, read by raw slot.
template <class T>
class RoundRobinStorageArray {
 public:
  explicit RoundRobinStorageArray(int size) {
    ring_detail::RequireNotNegative(size, "size");
    storage_.resize(static_cast<size_t>(size));
  }

  void Store(T value) {
    if (storage_.empty()) ring_detail::ThrowNoSlots();
    storage_[static_cast<size_t>(nextStorageIndex_)] = std::move(value);
    nextStorageIndex_ = (nextStorageIndex_ + 1) % StorageSize();
    if (itemCount_ < StorageSize()) ++itemCount_;
  }
  // Takes a slot, not an age: size 3 after storing 1, 2, 3, 4 holds 4, 2, 3, so index 0 gives the
  // newest value.
  const T& operator[](int index) const {
    if (index < 0 || index >= itemCount_) throw ring_detail::BadIndex();
    return storage_[static_cast<size_t>(index)];
  }
  int StorageSize() const { return static_cast<int>(storage_.size()); }
  int StoredItemCount() const { return itemCount_; }
  // Old values stay in their slots until Store overwrites them, but with itemCount_ at 0 the index
  // check no longer lets them be read.
  void Clear() {
    nextStorageIndex_ = 0;
    itemCount_ = 0;
  }

 private:
  std::vector<T> storage_;
  int nextStorageIndex_ = 0;
  int itemCount_ = 0;
};

}  // namespace Morvane::Library::Collections
