/*
 * Reads or removes single elements of a vector, and shuffles indexable lists in place. The pop
 * functions all end in PopAt, which holds the range check, and random picks draw from the shared
 * generator.
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "host/util/random.h"

namespace Kovra::Extensions {

// Peeks and pops on growable lists that answer a missing element with the default.
namespace ListExtensions {

template <class T>
T GetFirst(const std::vector<T>& list) {
  return list.empty() ? T{} : list.front();
}

template <class T>
T GetLast(const std::vector<T>& list) {
  return list.empty() ? T{} : list.back();
}

template <class T>
T GetRandom(const std::vector<T>& list) {
  if (list.empty()) return T{};
  return list[static_cast<size_t>(host::Random::Shared().Range(0, static_cast<int32_t>(list.size())))];
}

template <class T>
T PopAt(std::vector<T>& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return T{};
  // The element is moved out before erase destroys its slot; erase then shifts the later elements
  // down.
  T item = std::move(list[static_cast<size_t>(index)]);
  list.erase(list.begin() + index);
  return item;
}

template <class T>
T PopFirst(std::vector<T>& list) {
  return PopAt(list, 0);
}

template <class T>
T PopLast(std::vector<T>& list) {
  // An empty list gives index -1, which PopAt answers with a default value.
  return PopAt(list, static_cast<int32_t>(list.size()) - 1);
}

template <class T>
T PopRandom(std::vector<T>& list) {
  // Returns early so that no draw is made over an empty range.
  if (list.empty()) return T{};
  return PopAt(list, host::Random::Shared().Range(0, static_cast<int32_t>(list.size())));
}

}  // namespace ListExtensions

namespace IListExtensions {

// Every position is swapped with one drawn over the whole list.
template <class List>
void Shuffle(List& list) {
  const auto count = static_cast<int32_t>(std::size(list));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t j = host::Random::Shared().Range(0, count);
    using std::swap;
    // The draw may equal i, which swaps an element with itself.
    swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
}

}  // namespace IListExtensions

}  // namespace Kovra::Extensions
