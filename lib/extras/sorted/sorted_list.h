/*
 * Holds items in a vector that Add, Insert and Set sort again after their change, so reads by
 * index and iteration see comparer order. Removals skip the sort because erasing an item leaves
 * the rest in order. Lookups go by operator== in a linear scan, not by the comparer, so T needs
 * both.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "host/errors/exceptions.h"
#include "lib/extras/helpers/collection_helpers.h"

namespace Morvane::Library::Collections {

// A list kept in its comparer's order by sorting the whole list after each insertion;
// meant for small lists.
template <class T>
class SortedList {
 public:
  using Comparer = std::function<bool(const T&, const T&)>;

  // An empty comparer falls back to operator<. A given one must be a strict weak order, as
  // std::sort requires: false for equal items, so less-than and not less-or-equal.
  explicit SortedList(Comparer comparer = {})
      : comparer_(comparer ? std::move(comparer) : Comparer(std::less<T>())) {}

  const T& operator[](int index) const { return data_[Checked(index)]; }
  // The item may end up at another index: setting index 0 of 1 3 5 to 4 gives 3 4 5.
  void Set(int index, T item) {
    data_[Checked(index)] = std::move(item);
    Sort();
  }
  int Count() const { return static_cast<int>(data_.size()); }
  bool IsReadOnly() const { return false; }
  int IndexOf(const T& item) const {
    const auto found = std::find(data_.begin(), data_.end(), item);
    return found == data_.end() ? -1 : static_cast<int>(found - data_.begin());
  }
  // The index does not decide the final place; the sort does.
  void Insert(int index, T item) {
    // Count itself is allowed here, unlike in Checked, because it means insertion at the end.
    if (index < 0 || index > Count()) throw OutOfRange();
    data_.insert(data_.begin() + index, std::move(item));
    Sort();
  }
  void RemoveAt(int index) { data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(Checked(index))); }
  void Add(T item) {
    data_.push_back(std::move(item));
    Sort();
  }
  void Clear() { data_.clear(); }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  bool Remove(const T& item) {
    const int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }
  template <class Array>
  void CopyTo(Array& array, int arrayIndex) const {
    Framework::Helpers::ArrayHelper::CopyTo(data_.begin(), data_.end(), array, arrayIndex);
  }
  auto begin() const { return data_.begin(); }
  auto end() const { return data_.end(); }

 private:
  static System::ArgumentOutOfRangeException OutOfRange() {
    return System::ArgumentOutOfRangeException("Index was out of range.", "index");
  }
  size_t Checked(int index) const {
    if (index < 0 || index >= Count()) throw OutOfRange();
    return static_cast<size_t>(index);
  }
  // std::sort is not stable, so items the comparer holds equal may change places on any insertion.
  void Sort() { std::sort(data_.begin(), data_.end(), comparer_); }

  std::vector<T> data_;
  Comparer comparer_;
};

}  // namespace Morvane::Library::Collections
