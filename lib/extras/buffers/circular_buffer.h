#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "host/errors/exceptions.h"
#include "lib/extras/helpers/sync_root.h"

namespace Morvane::Library::Collections::CircularBuffer {

// A fixed ring with separate read and write positions; with AllowOverflow a put into a
// full buffer overwrites the oldest items. Puts and gets move indexes: nothing allocates
// after construction.
template <class T>
class CircularBuffer {
 public:
  explicit CircularBuffer(int capacity) : CircularBuffer(capacity, false) {}
  CircularBuffer(int capacity, bool allowOverflow) : allowOverflow_(allowOverflow) {
    if (capacity < 0) {
      throw System::ArgumentException("The buffer capacity must be greater than or equal to zero.", "capacity");
    }
    capacity_ = capacity;
    buffer_ = std::vector<T>(static_cast<size_t>(capacity));
  }
  CircularBuffer(const CircularBuffer&) = delete;
  CircularBuffer& operator=(const CircularBuffer&) = delete;

  int Capacity() const { return capacity_; }
  void SetCapacity(int value) {
    if (value == capacity_) return;
    if (value < size_) {
      throw System::ArgumentOutOfRangeException("The new capacity must be greater than or equal to the buffer size.",
                                                "value");
    }
    std::vector<T> slots(static_cast<size_t>(value));
    for (int i = 0; i < size_; ++i) slots[static_cast<size_t>(i)] = std::move(buffer_[Slot(i)]);
    buffer_ = std::move(slots);
    capacity_ = value;
    head_ = 0;
    tail_ = size_ == capacity_ ? 0 : size_;
  }
  int Size() const { return size_; }
  int Count() const { return size_; }
  bool IsReadOnly() const { return false; }
  bool IsSynchronized() const { return false; }
  bool AllowOverflow() const { return allowOverflow_; }
  void SetAllowOverflow(bool allow) { allowOverflow_ = allow; }

  void Put(T item) {
    // A buffer without slots has nowhere to put even an overwriting item.
    if ((!allowOverflow_ && size_ == capacity_) || capacity_ == 0) throw NoRoom();
    buffer_[static_cast<size_t>(tail_)] = std::move(item);
    tail_ = Advance(tail_, 1);
    if (size_ == capacity_) {
      head_ = tail_;
    } else {
      ++size_;
    }
  }
  void Add(T item) { Put(std::move(item)); }

  template <class Array>
    requires(!std::is_convertible_v<const Array&, T>)
  int Put(const Array& array) {
    return Put(array, 0, static_cast<int>(std::size(array)));
  }
  template <class Array>
  int Put(const Array& array, int offset, int count) {
    CheckRange(std::size(array), offset, count);
    if (count == 0) return 0;
    if ((!allowOverflow_ && capacity_ - size_ < count) || capacity_ == 0) throw NoRoom();
    for (int i = 0; i < count; ++i) {
      buffer_[static_cast<size_t>(tail_)] = array[static_cast<size_t>(offset + i)];
      tail_ = Advance(tail_, 1);
    }
    const bool overflowed = size_ + count > capacity_;
    size_ = std::min(size_ + count, capacity_);
    if (overflowed) head_ = tail_;
    return count;
  }

  void Skip(int count) {
    if (count < 0 || count > size_) {
      throw System::ArgumentOutOfRangeException("The skip count cannot be greater than the buffer size.", "count");
    }
    head_ = Advance(head_, count);
    size_ -= count;
  }

  T Get() {
    if (size_ == 0) throw System::InvalidOperationException("The buffer is empty.");
    T item = buffer_[static_cast<size_t>(head_)];
    head_ = Advance(head_, 1);
    --size_;
    return item;
  }
  std::vector<T> Get(int count) {
    if (count < 0) throw System::ArgumentOutOfRangeException("The count must not be negative.", "count");
    std::vector<T> out(static_cast<size_t>(count));
    Get(out);
    return out;
  }
  template <class Array>
  int Get(Array& array) {
    return Get(array, 0, static_cast<int>(std::size(array)));
  }
  template <class Array>
  int Get(Array& array, int offset, int count) {
    CheckRange(std::size(array), offset, count);
    const int n = std::min(count, size_);
    for (int i = 0; i < n; ++i) {
      array[static_cast<size_t>(offset + i)] = buffer_[static_cast<size_t>(head_)];
      head_ = Advance(head_, 1);
    }
    size_ -= n;
    return n;
  }

  template <class Array>
  void CopyTo(Array& array) const {
    CopyTo(array, 0);
  }
  template <class Array>
  void CopyTo(Array& array, int arrayIndex) const {
    CopyTo(0, array, arrayIndex, size_);
  }
  // Copies count items from the index-th oldest on; the items stay in the buffer.
  template <class Array>
  void CopyTo(int index, Array& array, int arrayIndex, int count) const {
    if (count > size_) {
      throw System::ArgumentOutOfRangeException("The read count cannot be greater than the buffer size.", "count");
    }
    if (count < 1) return;
    if (index < 0 || index > size_ - count) {
      throw System::ArgumentOutOfRangeException("The start index and count must lie inside the buffer.", "index");
    }
    CheckRange(std::size(array), arrayIndex, count);
    for (int i = 0; i < count; ++i) array[static_cast<size_t>(arrayIndex + i)] = buffer_[Slot(index + i)];
  }

  std::vector<T> ToArray() const {
    std::vector<T> out(static_cast<size_t>(size_));
    CopyTo(out);
    return out;
  }
  std::vector<T>& GetBuffer() { return buffer_; }

  void Clear() {
    size_ = 0;
    head_ = 0;
    tail_ = 0;
  }

  bool Contains(const T& item) const {
    for (int i = 0; i < size_; ++i) {
      if (buffer_[Slot(i)] == item) return true;
    }
    return false;
  }

  // Only the oldest item can leave a ring, so it leaves only when it is the item asked for.
  bool Remove(const T& item) {
    if (size_ == 0 || !(buffer_[static_cast<size_t>(head_)] == item)) return false;
    Skip(1);
    return true;
  }

  const void* SyncRoot() { return syncRoot_.Get(); }

 private:
  static System::InvalidOperationException NoRoom() {
    return System::InvalidOperationException("The buffer does not have sufficient capacity to put new items.");
  }
  static void CheckRange(size_t length, int offset, int count) {
    if (offset < 0 || count < 0 || static_cast<size_t>(offset) + static_cast<size_t>(count) > length) {
      throw System::ArgumentOutOfRangeException("The offset and count must lie inside the array.", "count");
    }
  }
  int Advance(int position, int by) const {
    position += by;
    return position >= capacity_ ? position - capacity_ : position;
  }
  size_t Slot(int age) const { return static_cast<size_t>(Advance(head_, age)); }

  int capacity_ = 0;
  int size_ = 0;
  int head_ = 0;
  int tail_ = 0;
  std::vector<T> buffer_;
  Framework::Helpers::SyncRoot syncRoot_;
  bool allowOverflow_ = false;
};

}  // namespace Morvane::Library::Collections::CircularBuffer
