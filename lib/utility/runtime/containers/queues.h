#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "host/errors/exceptions.h"

namespace Kovra::DataStructure {

// A first-in first-out ring buffer that grows by a fixed amount when full.
template <class T>
class FastQueue {
 public:
  // A grow amount below 1 raises System::ArgumentOutOfRangeException.
  FastQueue(int initialCapacity, int growAmount)
      : buffer(static_cast<size_t>(std::max(initialCapacity, 0))), growAmount(growAmount),
        capacity(std::max(initialCapacity, 0)) {
    if (growAmount < 1) throw System::ArgumentOutOfRangeException("growAmount must be at least 1", "growAmount");
  }

  int Count() const { return size; }
  int Capacity() const { return capacity; }

  const T& operator[](int index) const { return buffer[Slot(index)]; }
  T& operator[](int index) { return buffer[Slot(index)]; }
  const T& Get(int index) const { return (*this)[index]; }

  void Enqueue(T item) {
    if (size == capacity) Grow(growAmount);
    buffer[static_cast<size_t>(nextIndex)] = std::move(item);
    ++size;
    if (++nextIndex == capacity) nextIndex = 0;
  }

  // System::IndexOutOfRangeException when empty.
  T Dequeue() {
    if (size == 0) throw System::IndexOutOfRangeException("");
    T item = std::move(buffer[static_cast<size_t>(startIndex)]);
    buffer[static_cast<size_t>(startIndex)] = T{};
    --size;
    if (++startIndex == capacity) startIndex = 0;
    return item;
  }

  // A negative amount shrinks the storage; below the item count, or beyond the int range,
  // it raises System::ArgumentOutOfRangeException and leaves the queue as it was.
  void Grow(int amount) {
    const int64_t wanted = int64_t{capacity} + amount;
    if (wanted < size) throw System::ArgumentOutOfRangeException("The queue cannot shrink below its item count", "amount");
    if (wanted > std::numeric_limits<int>::max()) {
      throw System::ArgumentOutOfRangeException("The queue cannot hold more than 2147483647 items", "amount");
    }
    const int grown = static_cast<int>(wanted);
    std::vector<T> next(static_cast<size_t>(grown));
    for (int i = 0; i < size; ++i) next[static_cast<size_t>(i)] = std::move(buffer[Slot(i)]);
    buffer = std::move(next);
    startIndex = 0;
    // Full storage wraps its next slot to the start, as every enqueue does.
    nextIndex = size == grown ? 0 : size;
    capacity = grown;
  }

 private:
  size_t Slot(int index) const {
    if (index < 0 || index >= size) throw System::IndexOutOfRangeException("");
    return static_cast<size_t>((index + startIndex) % capacity);
  }

  std::vector<T> buffer;
  int growAmount;
  int capacity;
  int size = 0;
  int startIndex = 0;
  int nextIndex = 0;
};

// Keeps at most Size items; once full each new item replaces the oldest. Index 0 is the
// newest item; iteration and CopyTo follow the same order.
template <class T>
class FifoBuffer {
 public:
  // A size below 1 raises System::ArgumentOutOfRangeException.
  explicit FifoBuffer(int size) : Size(size) {
    if (size < 1) throw System::ArgumentOutOfRangeException("size must be at least 1", "size");
    _list.reserve(static_cast<size_t>(size));
  }

  const int Size;

  int Count() const { return static_cast<int>(_list.size()); }
  bool IsReadOnly() const { return false; }

  const T& operator[](int index) const { return ItemAt(index); }
  const T& ItemAt(int index) const {
    if (index < 0 || index >= Count()) throw System::IndexOutOfRangeException("");
    return _list[static_cast<size_t>(ResolveIndex(Count() - 1 - index))];
  }

  const T& Add(const T& item) {
    NextIndex();
    if (_startIndex < 0) {
      _list.push_back(item);
    } else if (Count() < Size) {
      _list.insert(_list.begin() + _startIndex, item);
    } else {
      _list[static_cast<size_t>(_startIndex)] = item;
    }
    return item;
  }

  void Clear() {
    _list.clear();
    _startIndex = 0;
  }

  bool Contains(const T& item) const { return std::find(_list.begin(), _list.end(), item) != _list.end(); }

  bool Remove(const T& item) {
    auto it = std::find(_list.begin(), _list.end(), item);
    if (it == _list.end()) return false;
    const int i = static_cast<int>(it - _list.begin());
    _list.erase(it);
    if (_startIndex >= i) --_startIndex;
    return true;
  }

  void CopyTo(std::vector<T>& array, int arrayIndex) const {
    if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + _list.size() > array.size()) {
      throw System::ArgumentException("Destination array is not long enough.", "array");
    }
    for (int i = 0; i < Count(); ++i) array[static_cast<size_t>(arrayIndex + i)] = ItemAt(i);
  }

  // Newest first.
  std::vector<T> Items() const {
    std::vector<T> items;
    items.reserve(_list.size());
    for (int i = 0; i < Count(); ++i) items.push_back(ItemAt(i));
    return items;
  }

 private:
  void NextIndex() {
    if (_startIndex < 0 && Count() != Size) return;
    _startIndex = (_startIndex + 1) % Size;
    if (Count() < _startIndex) _startIndex = Count();
  }
  int ResolveIndex(int i) const { return _startIndex < 0 ? i : (i + _startIndex + 1) % Count(); }

  std::vector<T> _list;
  int _startIndex = -1;
};

// A fixed ring keeping the last N stored values; the indexer reads raw slots.
template <class T>
class RoundRobinStorageArray {
 public:
  // A size below 1 raises System::ArgumentOutOfRangeException.
  explicit RoundRobinStorageArray(int size) : _storage(static_cast<size_t>(std::max(size, 0))) {
    if (size < 1) throw System::ArgumentOutOfRangeException("size must be at least 1", "size");
  }

  int StorageSize() const { return static_cast<int>(_storage.size()); }
  int StoredItemCount() const { return _itemCount; }

  const T& operator[](int index) const {
    if (index < 0 || index >= _itemCount) throw System::IndexOutOfRangeException("");
    return _storage[static_cast<size_t>(index)];
  }

  void Store(T value) {
    _storage[static_cast<size_t>(_nextStorageIndex)] = std::move(value);
    _nextStorageIndex = (_nextStorageIndex + 1) % StorageSize();
    if (_itemCount < StorageSize()) ++_itemCount;
  }

  void Clear() {
    _nextStorageIndex = 0;
    _itemCount = 0;
  }

 private:
  std::vector<T> _storage;
  int _nextStorageIndex = 0;
  int _itemCount = 0;
};

}  // namespace Kovra::DataStructure
