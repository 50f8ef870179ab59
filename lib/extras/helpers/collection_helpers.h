/*
 * Small static helpers for copying, searching, removing and merging, plus a plain two- or
 * three-value record. The array copy runs its room check before it writes, so a failed call leaves
 * the destination untouched. The helpers keep no state, and those that report a missing item or
 * set do so through the return value rather than by throwing.
 */
#pragma once

#include <algorithm>
#include <any>
#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "host/errors/exceptions.h"

namespace Framework::Helpers {

class ArrayHelper {
 public:
  // Throws unless `count` elements fit in the array from `arrayIndex` on, as a CopyTo requires.
  template <class Array>
  static void RequireRoom(const Array& array, int arrayIndex, size_t count) {
    // The sign is tested first because a negative index would wrap to a huge size_t. With 5 slots
    // and index 3, a count of 2 fits and 3 throws; a count of 0 is allowed even at index 5.
    if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + count > std::size(array)) {
      throw System::ArgumentException("Destination array was not long enough.", "array");
    }
  }
  // The elements from `first` to `last` into the array from `arrayIndex` on, after the room check.
  template <class Iterator, class Array>
  static void CopyTo(Iterator first, Iterator last, Array& array, int arrayIndex) {
    RequireRoom(array, arrayIndex, static_cast<size_t>(std::distance(first, last)));
    std::copy(first, last, std::begin(array) + arrayIndex);
  }
  // Gives the first match by ==, or -1 when there is none.
  template <class T>
  static int IndexOf(const std::vector<T>& array, const T& value) {
    const auto found = std::find(array.begin(), array.end(), value);
    return found == array.end() ? -1 : static_cast<int>(found - array.begin());
  }
};

class ListHelper {
 public:
  // Constant time: the last element takes the removed one's place.
  template <class T>
  static void FastRemove(std::vector<T>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
      throw System::ArgumentOutOfRangeException("Index was out of range.", "index");
    }
    // The last element is only popped, which avoids moving it onto itself.
    if (static_cast<size_t>(index) + 1 != list.size()) list[static_cast<size_t>(index)] = std::move(list.back());
    list.pop_back();
  }
  // Removes the first match only, and an absent item is ignored.
  template <class T>
  static void FastRemove(std::vector<T>& list, const T& item) {
    const int index = ArrayHelper::IndexOf(list, item);
    if (index >= 0) FastRemove(list, index);
  }

  // Both inputs are copied and stay unchanged; duplicates are kept.
  static std::vector<std::any> Merge(const std::vector<std::any>& list, const std::vector<std::any>& list2) {
    std::vector<std::any> merged;
    merged.reserve(list.size() + list2.size());
    merged.insert(merged.end(), list.begin(), list.end());
    merged.insert(merged.end(), list2.begin(), list2.end());
    return merged;
  }
  // The object becomes one element even if it holds a list itself; nothing is flattened.
  static std::vector<std::any> Merge(const std::vector<std::any>& list, const std::any& obj) {
    std::vector<std::any> merged;
    merged.reserve(list.size() + 1);
    merged.insert(merged.end(), list.begin(), list.end());
    merged.push_back(obj);
    return merged;
  }
};

class HashSetHelper {
 public:
  // None for no set; otherwise the elements in the set's order.
  template <class Set>
  static std::optional<std::vector<typename Set::value_type>> ToArray(const Set* set) {
    // An empty set still yields an engaged optional with an empty vector, so callers can tell it
    // from null.
    if (set == nullptr) return std::nullopt;
    return std::vector<typename Set::value_type>(set->begin(), set->end());
  }
};

}  // namespace Framework::Helpers

namespace Framework::Core {

// Leaving T3 as void selects the two-value specialization below, since a member of type void
// cannot exist.
template <class T1, class T2, class T3 = void>
struct Tuple {
  T1 Value1;
  T2 Value2;
  T3 Value3;
  Tuple(T1 value1, T2 value2, T3 value3) : Value1(std::move(value1)), Value2(std::move(value2)), Value3(std::move(value3)) {}
};

template <class T1, class T2>
struct Tuple<T1, T2, void> {
  T1 Value1;
  T2 Value2;
  Tuple(T1 value1, T2 value2) : Value1(std::move(value1)), Value2(std::move(value2)) {}
};

}  // namespace Framework::Core
