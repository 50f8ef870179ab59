/*
 * Provides four containers that differ in how they treat order. The two-key map has none, and the
 * packed array gives its order up to fill holes cheaply. The shuffle bag reorders its own storage
 * while drawing, using a cursor to separate drawn items from those still to come. The sorted list
 * sorts again after each write, so positions in it are only good until the next change.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "host/errors/exceptions.h"
#include "host/util/random.h"

namespace Kovra::DataStructure {

// A map from a first key to maps from a second key to values. Reading an absent first key
// creates its empty inner map.
template <class K1, class K2, class V>
class MultiKeyDictionary : public std::unordered_map<K1, std::unordered_map<K2, V>> {
 public:
  using Inner = std::unordered_map<K2, V>;

  Inner& operator[](const K1& key1) { return std::unordered_map<K1, Inner>::operator[](key1); }
  // Uses find for the first key, so that a check does not create an inner map as operator[] would.
  bool ContainsKey(const K1& key1, const K2& key2) const {
    auto it = this->find(key1);
    return it != this->end() && it->second.contains(key2);
  }
};

// A dense array: removal moves the last item into the hole, so order is not kept.
template <class T>
class PackedArray {
 public:
  explicit PackedArray(int capacity) : items(static_cast<size_t>(std::max(capacity, 0))) {}

  int Length() const { return length; }
  int Capacity() const { return static_cast<int>(items.size()); }

  // Slots at and after Length hold the empty value.
  const T& operator[](int index) const {
    if (index < 0 || index >= Capacity()) throw System::IndexOutOfRangeException("");
    return items[static_cast<size_t>(index)];
  }

  int Add(T item) {
    // Doubles when full; counting a length of 0 as 1 lets an array of no capacity grow to 2.
    if (length == Capacity()) items.resize(static_cast<size_t>(2 * std::max(length, 1)));
    items[static_cast<size_t>(length)] = std::move(item);
    // The index returned is good until a removal moves this item into a hole.
    return length++;
  }

  // An index at or past Length raises System::IndexOutOfRangeException.
  void Remove(int index) {
    if (index < 0 || index >= length) throw System::IndexOutOfRangeException("");
    if (length >= 2) {
      --length;
      // Removing index 1 from A, B, C, D moves D there and gives A, D, C. The last item needs no
      // move, only the reset below.
      if (index != length) items[static_cast<size_t>(index)] = std::move(items[static_cast<size_t>(length)]);
      items[static_cast<size_t>(length)] = T{};
      return;
    }
    // Reached only with a single item, at index 0.
    items[static_cast<size_t>(index)] = T{};
    length = 0;
  }

  // Removes the first match only; an absent item is ignored.
  void RemoveItem(const T& item) {
    for (int i = 0; i < length; ++i) {
      if (items[static_cast<size_t>(i)] == item) {
        Remove(i);
        return;
      }
    }
  }

  void Clear() {
    // Slots past the length are already empty, so only the used ones are reset. The capacity
    // stays.
    std::fill(items.begin(), items.begin() + length, T{});
    length = 0;
  }

 private:
  std::vector<T> items;
  int length = 0;
};

// Items drawn at random, each exactly once per round.
template <class T>
class ShuffleBag {
 public:
  // The bag keeps a pointer to the generator, which must therefore outlive it.
  explicit ShuffleBag(host::Random& random = host::Random::Shared()) : random(&random) {}

  int Count() const { return static_cast<int>(data.size()); }
  bool IsReadOnly() const { return false; }
  // A bad index, negative ones included, raises std::out_of_range from at(), not one of the System
  // exceptions used by Insert and RemoveAt.
  T& operator[](int index) { return data.at(static_cast<size_t>(index)); }
  const T& operator[](int index) const { return data.at(static_cast<size_t>(index)); }
  int IndexOf(const T& item) const {
    auto it = std::find(data.begin(), data.end(), item);
    return it == data.end() ? -1 : static_cast<int>(it - data.begin());
  }
  void Insert(int index, T item) {
    if (index < 0 || index > Count()) throw System::ArgumentOutOfRangeException("Index out of range", "index");
    data.insert(data.begin() + index, std::move(item));
  }
  void RemoveAt(int index) {
    if (index < 0 || index >= Count()) throw System::ArgumentOutOfRangeException("Index out of range", "index");
    data.erase(data.begin() + index);
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  bool Remove(const T& item) {
    const int i = IndexOf(item);
    if (i < 0) return false;
    data.erase(data.begin() + i);
    return true;
  }
  void Clear() { data.clear(); }

  // Starts a new round with every item.
  void Add(T item) {
    data.push_back(std::move(item));
    // Makes the whole bag drawable again, so adding in the middle of a round also brings back the
    // items already drawn.
    cursor = Count() - 1;
  }
  void Add(const T& item, int count) {
    for (int i = 0; i < count; ++i) Add(item);
  }
  template <class Range>
  void AddRange(const Range& items) {
    data.insert(data.end(), std::begin(items), std::end(items));
    cursor = Count() - 1;
  }

  // The empty value on an empty bag.
  T Next() {
    // Removals do not move the cursor, so it may point past the end by now.
    if (cursor > Count() - 1) cursor = Count() - 1;
    // Only item 0 is left, so it is returned without a random number and the cursor goes back to
    // the end for the next round. On an empty bag the cursor becomes -1.
    if (cursor < 1) {
      cursor = Count() - 1;
      return data.empty() ? T{} : data[0];
    }
    const float u = random->Value01();
    // With the cursor at 3 and u = 0.6, 2.4 is cut to index 2. The minimum keeps a product that
    // reaches cursor + 1 in range.
    const int index = std::min(static_cast<int>(u * static_cast<float>(cursor + 1)), cursor);
    // The drawn item trades places with the last undrawn one and the cursor steps below it, so it
    // cannot come up again this round.
    std::swap(data[static_cast<size_t>(index)], data[static_cast<size_t>(cursor)]);
    return data[static_cast<size_t>(cursor--)];
  }

  void CopyTo(std::vector<T>& array, int arrayIndex) const {
    if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + data.size() > array.size()) {
      throw System::ArgumentException("Destination array is not long enough.", "array");
    }
    // Copies in storage order, which earlier draws have rearranged.
    std::copy(data.begin(), data.end(), array.begin() + arrayIndex);
  }

  auto begin() const { return data.begin(); }
  auto end() const { return data.end(); }

 private:
  std::vector<T> data;
  // While the bag is only drawn from, items 0 to cursor are still to come in this round.
  int cursor = 0;
  host::Random* random;
};

// A list kept sorted by an ordering given at creation, re-sorted after every write.
template <class T>
class SortedList {
 public:
  using Comparer = std::function<int(const T&, const T&)>;

  explicit SortedList(Comparer comparer) : comparer(std::move(comparer)) {}

  int Count() const { return static_cast<int>(data.size()); }
  bool IsReadOnly() const { return false; }
  // Read-only, so that replacing an item has to go through Set, which sorts again.
  const T& operator[](int index) const { return data.at(static_cast<size_t>(index)); }
  // The index names the place before the write; the sort may then move the new item elsewhere.
  void Set(int index, T item) {
    data.at(static_cast<size_t>(index)) = std::move(item);
    Sort();
  }
  void Add(T item) {
    data.push_back(std::move(item));
    Sort();
  }
  // The index must be in range but does not decide the final place: in natural order, 5 inserted
  // at 0 into 1, 3 ends up last.
  void Insert(int index, T item) {
    if (index < 0 || index > Count()) throw System::ArgumentOutOfRangeException("Index out of range", "index");
    data.insert(data.begin() + index, std::move(item));
    Sort();
  }
  // Compares by == from the front and does not use the comparer, so items that merely rank equal
  // are not matched.
  int IndexOf(const T& item) const {
    auto it = std::find(data.begin(), data.end(), item);
    return it == data.end() ? -1 : static_cast<int>(it - data.begin());
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  bool Remove(const T& item) {
    const int i = IndexOf(item);
    if (i < 0) return false;
    // Taking an item out leaves the others in order, so no sort follows.
    data.erase(data.begin() + i);
    return true;
  }
  void RemoveAt(int index) {
    if (index < 0 || index >= Count()) throw System::ArgumentOutOfRangeException("Index out of range", "index");
    data.erase(data.begin() + index);
  }
  void Clear() { data.clear(); }
  void CopyTo(std::vector<T>& array, int arrayIndex) const {
    if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + data.size() > array.size()) {
      throw System::ArgumentException("Destination array is not long enough.", "array");
    }
    std::copy(data.begin(), data.end(), array.begin() + arrayIndex);
  }
  void Sort() {
    // The comparer must be a consistent ordering, negative when a goes before b. std::sort is not
    // stable, so items that rank equal may change places at any write.
    std::sort(data.begin(), data.end(), [this](const T& a, const T& b) { return comparer(a, b) < 0; });
  }

  auto begin() const { return data.begin(); }
  auto end() const { return data.end(); }

 private:
  std::vector<T> data;
  Comparer comparer;
};

}  // namespace Kovra::DataStructure
