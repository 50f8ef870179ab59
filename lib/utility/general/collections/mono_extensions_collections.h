#pragma once

#include <cstdint>
#include <vector>

#include "host/errors/exceptions.h"

namespace Kovra::Extensions::MonoExtensions {

// A copy without the element at index; an index outside the array drops the last one.
template <class T>
std::vector<T> RemoveObjectAtIndex(const std::vector<T>& array, int32_t index) {
  if (array.empty()) throw System::ArgumentException("The array must not be empty.", "array");
  std::vector<T> result;
  result.reserve(array.size() - 1);
  const bool inside = index >= 0 && static_cast<size_t>(index) < array.size();
  const size_t skip = inside ? static_cast<size_t>(index) : array.size() - 1;
  for (size_t i = 0; i < array.size(); ++i) {
    if (i != skip) result.push_back(array[i]);
  }
  return result;
}

}  // namespace Kovra::Extensions::MonoExtensions
