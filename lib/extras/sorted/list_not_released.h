#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <span>

#include "host/errors/exceptions.h"

// A growable list that keeps its storage when cleared, so a list emptied and refilled
// every frame stops allocating once it has grown. Index access is checked against the
// storage, not the item count.
template <class T>
class ListNotReleased {
 public:
  // Positive when left belongs after right.
  using CompareFunc = std::function<int(const T& left, const T& right)>;

  ListNotReleased() = default;

  int Count() const { return size_; }
  int StorageLength() const { return length_; }

  T& operator[](int i) { return buffer_[Checked(i)]; }
  const T& operator[](int i) const { return buffer_[Checked(i)]; }

  void Add(T item) {
    if (size_ == length_) AllocateMore();
    buffer_[size_++] = std::move(item);
  }
  template <class Range>
  void AddRange(const Range& items) {
    for (const auto& item : items) Add(item);
  }

  void Insert(int index, T item) {
    if (index < 0) throw System::ArgumentOutOfRangeException("Index must not be negative.", "index");
    if (size_ == length_) AllocateMore();
    if (index >= size_) {
      buffer_[size_++] = std::move(item);
      return;
    }
    std::move_backward(buffer_.get() + index, buffer_.get() + size_, buffer_.get() + size_ + 1);
    buffer_[index] = std::move(item);
    ++size_;
  }

  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  bool Remove(const T& item) {
    const int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }
  void RemoveAt(int index) {
    if (!buffer_ || index < 0 || index >= size_) return;
    --size_;
    std::move(buffer_.get() + index + 1, buffer_.get() + size_ + 1, buffer_.get() + index);
    buffer_[size_] = T{};
  }

  T Pop() {
    if (!buffer_ || size_ == 0) return T{};
    T item = std::move(buffer_[--size_]);
    buffer_[size_] = T{};
    return item;
  }

  void Clear() { size_ = 0; }
  void Release() {
    buffer_.reset();
    length_ = 0;
    size_ = 0;
  }

  // Trims the storage to the items and hands the storage itself out; empty (no
  // storage) when the list is empty.
  std::span<T> ToArray() {
    Trim();
    return std::span<T>(buffer_.get(), static_cast<size_t>(length_));
  }

  // A stable bubble sort whose passes restart near the first change.
  void Sort(const CompareFunc& comparer) {
    int start = 0;
    bool changed = true;
    while (changed) {
      changed = false;
      for (int i = start; i < size_ - 1; ++i) {
        if (comparer(buffer_[i], buffer_[i + 1]) > 0) {
          std::swap(buffer_[i], buffer_[i + 1]);
          changed = true;
        } else if (!changed) {
          start = i == 0 ? 0 : i - 1;
        }
      }
    }
  }

  const T* begin() const { return buffer_.get(); }
  const T* end() const { return buffer_.get() + size_; }

 private:
  int IndexOf(const T& item) const {
    for (int i = 0; i < size_; ++i) {
      if (buffer_[i] == item) return i;
    }
    return -1;
  }
  size_t Checked(int i) const {
    if (i < 0 || i >= length_) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
    return static_cast<size_t>(i);
  }
  void AllocateMore() { Reallocate(buffer_ ? std::max(2 * length_, 32) : 32); }
  void Trim() {
    if (size_ == 0) {
      Release();
    } else if (size_ < length_) {
      Reallocate(size_);
    }
  }
  void Reallocate(int length) {
    std::unique_ptr<T[]> storage(new T[static_cast<size_t>(length)]());
    std::move(buffer_.get(), buffer_.get() + std::min(length, length_), storage.get());
    buffer_ = std::move(storage);
    length_ = length;
  }

  std::unique_ptr<T[]> buffer_;
  int length_ = 0;
  int size_ = 0;
};
