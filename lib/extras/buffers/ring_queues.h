#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "host/errors/exceptions.h"
#include "lib/extras/helpers/collection_helpers.h"

namespace Morvane::Library::Collections {

namespace ring_detail {
inline System::IndexOutOfRangeException BadIndex() {
  return System::IndexOutOfRangeException("Index was outside the bounds of the array.");
}
inline void RequirePositive(int value, const char* name) {
  if (value < 1) throw System::ArgumentOutOfRangeException(std::string(name) + " must be at least 1.", name);
}
}  // namespace ring_detail

// A ring queue with index access that grows by a fixed number of slots when full.
template <class T>
class FastQueue {
 public:
  FastQueue(int initialCapacity, int growAmount) : growAmount_(growAmount) {
    // Growth by nothing would write past a full ring.
    ring_detail::RequirePositive(growAmount, "growAmount");
    if (initialCapacity < 0) {
      throw System::ArgumentOutOfRangeException("initialCapacity must not be negative.", "initialCapacity");
    }
    buffer_.resize(static_cast<size_t>(initialCapacity));
    capacity_ = initialCapacity;
  }

  int Count() const { return size_; }
  int Capacity() const { return capacity_; }

  T& operator[](int index) { return buffer_[SlotOf(index)]; }
  const T& operator[](int index) const { return buffer_[SlotOf(index)]; }
  const T& Get(int index) const { return (*this)[index]; }

  void Enqueue(T item) {
    if (size_ == capacity_) Grow(growAmount_);
    buffer_[static_cast<size_t>(nextIndex_)] = std::move(item);
    ++size_;
    nextIndex_ = nextIndex_ + 1 == capacity_ ? 0 : nextIndex_ + 1;
  }

  T Dequeue() {
    if (size_ == 0) throw ring_detail::BadIndex();
    T item = std::move(buffer_[static_cast<size_t>(startIndex_)]);
    buffer_[static_cast<size_t>(startIndex_)] = T{};
    --size_;
    startIndex_ = startIndex_ + 1 == capacity_ ? 0 : startIndex_ + 1;
    return item;
  }

 private:
  size_t SlotOf(int index) const {
    if (index < 0 || index >= size_) throw ring_detail::BadIndex();
    return static_cast<size_t>((index + startIndex_) % capacity_);
  }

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
    ring_detail::RequirePositive(size, "size");
    list_.reserve(static_cast<size_t>(size));
  }

  int Size() const { return size_; }
  void SetSize(int size) {
    ring_detail::RequirePositive(size, "size");
    size_ = size;
  }
  int Count() const { return static_cast<int>(list_.size()); }
  bool IsReadOnly() const { return false; }

  const T& Add(T item) {
    NextIndex();
    if (startIndex_ == -1) {
      list_.push_back(std::move(item));
      return list_.back();
    }
    const auto at = static_cast<size_t>(startIndex_);
    if (Count() < size_) {
      list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    } else {
      list_[at] = std::move(item);
    }
    return list_[at];
  }

  const T& operator[](int index) const { return list_[ListIndex(index)]; }
  const T& ItemAt(int index) const { return (*this)[index]; }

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
    if (startIndex_ >= index) --startIndex_;
    return true;
  }
  template <class Array>
  void CopyTo(Array& array, int arrayIndex) const {
    Framework::Helpers::ArrayHelper::RequireRoom(array, arrayIndex, list_.size());
    for (int i = 0; i < Count(); ++i) array[static_cast<size_t>(arrayIndex + i)] = (*this)[i];
  }

 private:
  void NextIndex() {
    if (startIndex_ == -1 && Count() < size_) return;
    startIndex_ = (startIndex_ + 1) % size_;
    if (startIndex_ > Count()) startIndex_ = Count();
  }
  size_t ListIndex(int index) const {
    if (index < 0 || index >= Count()) throw ring_detail::BadIndex();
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
    // A ring without slots would wrap modulo zero.
    ring_detail::RequirePositive(maxCount, "maxCount");
    data_.resize(static_cast<size_t>(maxCount));
  }

  int Count() const { return count_; }
  bool IsReadOnly() const { return false; }

  void Add(T item) {
    data_[static_cast<size_t>(insertIndex_)] = std::move(item);
    if (count_ < static_cast<int>(data_.size())) ++count_;
    insertIndex_ = (insertIndex_ + 1) % static_cast<int>(data_.size());
  }
  void Clear() {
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
    const int first = count_ < static_cast<int>(data_.size()) ? 0 : insertIndex_;
    return data_[static_cast<size_t>((first + i) % static_cast<int>(data_.size()))];
  }
  template <class Array>
  void CopyTo(Array* array, int arrayIndex) const {
    if (array == nullptr) throw System::ArgumentNullException("Value cannot be null.", "array");
    if (arrayIndex < 0) throw System::ArgumentOutOfRangeException("Non-negative number required.", "arrayIndex");
    Framework::Helpers::ArrayHelper::RequireRoom(*array, arrayIndex, static_cast<size_t>(count_));
    for (int i = 0; i < count_; ++i) (*array)[static_cast<size_t>(arrayIndex + i)] = Oldest(i);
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
    ring_detail::RequirePositive(size, "size");
    storage_.resize(static_cast<size_t>(size));
  }

  void Store(T value) {
    storage_[static_cast<size_t>(nextStorageIndex_)] = std::move(value);
    nextStorageIndex_ = (nextStorageIndex_ + 1) % StorageSize();
    if (itemCount_ < StorageSize()) ++itemCount_;
  }
  const T& operator[](int index) const {
    if (index < 0 || index >= itemCount_) throw ring_detail::BadIndex();
    return storage_[static_cast<size_t>(index)];
  }
  int StorageSize() const { return static_cast<int>(storage_.size()); }
  int StoredItemCount() const { return itemCount_; }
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
