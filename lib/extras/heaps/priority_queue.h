#pragma once

#include <cstddef>
#include <vector>

#include "host/errors/exceptions.h"

namespace Morvane::Library::Collections {

// Items with double priorities kept in non-increasing order, so the smallest priority
// leaves from the end in constant time; among equal priorities the earliest leaves first.
template <class T>
class PriorityQueue {
 public:
  PriorityQueue() = default;

  int Count() const { return static_cast<int>(items_.size()); }

  int Enqueue(T item, double priority) {
    for (size_t i = 0; i < priorities_.size(); ++i) {
      if (priorities_[i] <= priority) {
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), std::move(item));
        priorities_.insert(priorities_.begin() + static_cast<std::ptrdiff_t>(i), priority);
        return static_cast<int>(i);
      }
    }
    items_.push_back(std::move(item));
    priorities_.push_back(priority);
    return Count() - 1;
  }

  T Dequeue() {
    EnsureNotEmpty();
    T item = std::move(items_.back());
    items_.pop_back();
    priorities_.pop_back();
    return item;
  }

  T Peek() const { return items_.empty() ? T{} : items_.back(); }

  double PeekPriority() const {
    EnsureNotEmpty();
    return priorities_.back();
  }

  // The first entry holding this very item; for pointer-like items that is identity.
  bool RemoveFromQueue(const T& item) {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i] == item) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        priorities_.erase(priorities_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }

  // The queue's own item list, largest priority first.
  std::vector<T>& GetList() { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  void EnsureNotEmpty() const {
    if (items_.empty()) throw System::IndexOutOfRangeException("Index was out of range: the queue is empty.");
  }

  std::vector<T> items_;
  std::vector<double> priorities_;
};

}  // namespace Morvane::Library::Collections
