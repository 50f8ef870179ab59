#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/errors/exceptions.h"
#include "host/util/random.h"

namespace Kovra::Extensions::General::GeneralExtensions {

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Both null, or the same array, or equal element by element. Null is a null pointer.
template <class T>
bool ContentsEquals(const std::vector<T>* array1, const std::vector<T>* array2) {
  if (array1 == array2) return true;
  if (array1 == nullptr || array2 == nullptr) return false;
  return *array1 == *array2;
}
template <class T>
bool ContentsEquals(const std::vector<T>& array1, const std::vector<T>& array2) {
  return ContentsEquals(&array1, &array2);
}

// The list must not be empty.
template <class T>
const T& PureRandomElement(const std::vector<T>& list) {
  if (list.empty()) throw System::ArgumentOutOfRangeException("The list is empty.", "list");
  return list[static_cast<size_t>(host::Random::Shared().Range(0, static_cast<int32_t>(list.size())))];
}

template <class T>
T PureRandomElement(const std::vector<T>& list, T defaultValue) {
  if (list.empty()) return defaultValue;
  return PureRandomElement(list);
}

}  // namespace Kovra::Extensions::General::GeneralExtensions
