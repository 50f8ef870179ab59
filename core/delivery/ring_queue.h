#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace Morvane::Library {

// First-in first-out queue over one growing circular buffer. Unlike std::deque it never
// frees or allocates while its size stays below the capacity it has reached, which keeps
// steady-state signal delivery free of heap traffic. The buffer of the first capacity is
// taken at the first Push, so a queue can be built at compile time.
template <class T>
class RingQueue {
 public:
  constexpr explicit RingQueue(size_t capacity = 0) : firstCapacity_(capacity == 0 ? 1 : capacity) {}
  ~RingQueue() {
    Clear();
    Release();
  }
  RingQueue(const RingQueue&) = delete;
  RingQueue& operator=(const RingQueue&) = delete;

  bool Empty() const { return size_ == 0; }
  size_t Size() const { return size_; }
  size_t Capacity() const { return capacity_; }

  void Push(T&& value) {
    if (size_ == capacity_) Reallocate(capacity_ == 0 ? firstCapacity_ : capacity_ * 2);
    std::construct_at(Slot(size_), std::move(value));
    ++size_;
  }

  // Moves the oldest element out; the caller owns it even if running it re-enters Push.
  T PopFront() {
    T* front = Slot(0);
    T value = std::move(*front);
    std::destroy_at(front);
    head_ = head_ + 1 == capacity_ ? 0 : head_ + 1;
    --size_;
    return value;
  }

  void Clear() {
    while (size_ > 0) std::destroy_at(Slot(--size_));
    head_ = 0;
  }

 private:
  T* Slot(size_t offset) const {
    size_t index = head_ + offset;
    if (index >= capacity_) index -= capacity_;
    return slots_ + index;
  }

  void Reallocate(size_t capacity) {
    T* fresh = std::allocator<T>().allocate(capacity);
    for (size_t i = 0; i < size_; ++i) {
      std::construct_at(fresh + i, std::move(*Slot(i)));
      std::destroy_at(Slot(i));
    }
    Release();
    slots_ = fresh;
    capacity_ = capacity;
    head_ = 0;
  }

  void Release() {
    if (slots_ != nullptr) std::allocator<T>().deallocate(slots_, capacity_);
  }

  size_t firstCapacity_;
  T* slots_ = nullptr;
  size_t capacity_ = 0;
  size_t head_ = 0;
  size_t size_ = 0;
};

}  // namespace Morvane::Library
