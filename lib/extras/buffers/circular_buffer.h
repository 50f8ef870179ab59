#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
    if (value < Size()) {
      throw System::ArgumentOutOfRangeException("The new capacity must be greater than or equal to the buffer size.",
                                                "value");
    }
    std::vector<T> slots(static_cast<size_t>(value));
    for (int i = 0; i < Size(); ++i) slots[static_cast<size_t>(i)] = std::move(buffer_[Slot(i)]);
    buffer_ = std::move(slots);
    capacity_ = value;
    head_ = 0;
    const int size = Size();
    tail_ = size == capacity_ ? 0 : size;
    read_ = 0;
    written_ = static_cast<uint64_t>(size);
  }
  int Size() const { return static_cast<int>(written_ - read_); }
  int Count() const { return Size(); }
  bool IsReadOnly() const { return false; }
  bool IsSynchronized() const { return false; }
  bool AllowOverflow() const { return allowOverflow_; }
  void SetAllowOverflow(bool allow) { allowOverflow_ = allow; }

  void Put(T item) {
    // Puts move only the write side and gets only the read side, so a put and a get do
    // not wait on each other's stores.
    const uint64_t written = written_;
    const bool full = written - read_ == static_cast<uint64_t>(capacity_);
    // A buffer without slots has nowhere to put even an overwriting item.
    if (full && (!allowOverflow_ || capacity_ == 0)) ThrowNoRoom();
    const int tail = tail_;
    buffer_.data()[tail] = std::move(item);
    const int next = Wrapped(tail + 1);
    tail_ = next;
    written_ = written + 1;
    if (full) {
      head_ = next;
      ++read_;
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
    if ((!allowOverflow_ && capacity_ - Size() < count) || capacity_ == 0) ThrowNoRoom();
    // Item by item with wrap, in at most two runs per pass over the ring.
    auto source = std::begin(array) + offset;
    for (int left = count; left > 0;) {
      const int run = std::min(left, capacity_ - tail_);
      std::copy(source, source + run, buffer_.begin() + tail_);
      source += run;
      left -= run;
      tail_ = Advance(tail_, run);
    }
    written_ += static_cast<uint64_t>(count);
    if (Size() > capacity_) {
      read_ = written_ - static_cast<uint64_t>(capacity_);
      head_ = tail_;
    }
    return count;
  }

  void Skip(int count) {
    if (count < 0 || count > Size()) {
      throw System::ArgumentOutOfRangeException("The skip count cannot be greater than the buffer size.", "count");
    }
    head_ = Advance(head_, count);
    read_ += static_cast<uint64_t>(count);
  }

  T Get() {
    const int head = head_;
    if (read_ == written_) ThrowEmpty();
    head_ = Wrapped(head + 1);
    ++read_;
    return buffer_.data()[head];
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
    const int n = std::min(count, Size());
    auto target = std::begin(array) + offset;
    for (int left = n; left > 0;) {
      const int run = std::min(left, capacity_ - head_);
      std::copy(buffer_.begin() + head_, buffer_.begin() + head_ + run, target);
      target += run;
      left -= run;
      head_ = Advance(head_, run);
    }
    read_ += static_cast<uint64_t>(n);
    return n;
  }

  template <class Array>
  void CopyTo(Array& array) const {
    CopyTo(array, 0);
  }
  template <class Array>
  void CopyTo(Array& array, int arrayIndex) const {
    CopyTo(0, array, arrayIndex, Size());
  }
  // Copies count items from the index-th oldest on; the items stay in the buffer.
  template <class Array>
  void CopyTo(int index, Array& array, int arrayIndex, int count) const {
    if (count > Size()) {
      throw System::ArgumentOutOfRangeException("The read count cannot be greater than the buffer size.", "count");
    }
    if (count < 1) return;
    if (index < 0 || index > Size() - count) {
      throw System::ArgumentOutOfRangeException("The start index and count must lie inside the buffer.", "index");
    }
    CheckRange(std::size(array), arrayIndex, count);
    for (int i = 0; i < count; ++i) array[static_cast<size_t>(arrayIndex + i)] = buffer_[Slot(index + i)];
  }

  std::vector<T> ToArray() const {
    std::vector<T> out(static_cast<size_t>(Size()));
    CopyTo(out);
    return out;
  }
  std::vector<T>& GetBuffer() { return buffer_; }

  void Clear() {
    written_ = 0;
    read_ = 0;
    head_ = 0;
    tail_ = 0;
  }

  bool Contains(const T& item) const {
    for (int i = 0; i < Size(); ++i) {
      if (buffer_[Slot(i)] == item) return true;
    }
    return false;
  }

  // Only the oldest item can leave a ring, so it leaves only when it is the item asked for.
  bool Remove(const T& item) {
    if (Size() == 0 || !(buffer_[static_cast<size_t>(head_)] == item)) return false;
    Skip(1);
    return true;
  }

  const void* SyncRoot() { return syncRoot_.Get(); }

 private:
  // Out of line so the put and get paths stay small enough to inline.
  [[noreturn, gnu::cold, gnu::noinline]] static void ThrowNoRoom() {
    throw System::InvalidOperationException("The buffer does not have sufficient capacity to put new items.");
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void ThrowEmpty() {
    throw System::InvalidOperationException("The buffer is empty.");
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
  // A predicted branch rather than a select: the wrap is rare, and with a select every
  // put and get would wait on the comparison before the next one could move the position.
  // The empty asm keeps the compiler from turning the branch back into a select.
  int Wrapped(int position) const {
    if (position == capacity_) [[unlikely]] {
      asm volatile("");
      return 0;
    }
    return position;
  }
  size_t Slot(int age) const { return static_cast<size_t>(Advance(head_, age)); }

  int capacity_ = 0;
  uint64_t written_ = 0;  // items put since the last reset of the positions
  uint64_t read_ = 0;     // items taken out (read, skipped or overwritten) since then
  int head_ = 0;
  int tail_ = 0;
  std::vector<T> buffer_;
  Framework::Helpers::SyncRoot syncRoot_;
  bool allowOverflow_ = false;
};

}  // namespace Morvane::Library::Collections::CircularBuffer
