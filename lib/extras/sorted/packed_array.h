/*
 * Keeps the live items packed in slots 0 to Length - 1 of a vector whose size is the capacity. Add
 * fills the next slot and grows the storage when it is full, while removals trade item order for a
 * range without gaps. An index from Add therefore holds only until a removal moves its item.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "host/errors/exceptions.h"

namespace Morvane::Library::Collections {

// An array kept dense by moving the last item into a removed slot. Reads are checked
// against the storage, not the item count: slots past Length read as default values.
template <class T>
class PackedArray {
 public:
  explicit PackedArray(int capacity) : items_(static_cast<size_t>(std::max(capacity, 0))) {}

  int Length() const { return length_; }
  int Capacity() const { return static_cast<int>(items_.size()); }
  const T& operator[](int index) const {
    if (index < 0 || index >= Capacity()) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
    return items_[static_cast<size_t>(index)];
  }

  int Add(T item) {
    // The minimum of one lets an array built with capacity 0 grow too: 0 becomes 2, then 4, then
    // 8.
    if (length_ == Capacity()) items_.resize(static_cast<size_t>(std::max(length_, 1) * 2));
    items_[static_cast<size_t>(length_)] = std::move(item);
    return length_++;
  }

  void Remove(int index) {
    if (index < 0 || index >= Capacity()) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
    const auto at = static_cast<size_t>(index);
    if (length_ > 1) {
      --length_;
      const auto last = static_cast<size_t>(length_);
      // Removing index 1 from A B C D gives A D C. The check keeps the last item from being moved
      // onto itself.
      if (at != last) items_[at] = std::move(items_[last]);
      items_[last] = T{};
    } else {
      items_[at] = T{};
      length_ = 0;
    }
  }

  void Remove(const T& item) {
    const auto end = items_.begin() + length_;
    const auto found = std::find(items_.begin(), end, item);
    if (found != end) Remove(static_cast<int>(found - items_.begin()));
  }

  void Clear() {
    // Resetting the slots lets go of what the items held; the capacity stays.
    std::fill(items_.begin(), items_.begin() + length_, T{});
    length_ = 0;
  }

 private:
  std::vector<T> items_;
  int length_ = 0;
};

}  // namespace Morvane::Library::Collections
