/*
 * Provides templates that count, copy, search, aggregate and shuffle ranges. They build on one
 * another: the copying helpers and RandomShuffle size their results through GetLength, and
 * Contains relies on GetIndexOf. A missing answer is reported in different ways, as a default
 * value, null, -1 or an exception, so check the function before relying on one. Some functions
 * walk the source twice, so it must yield the same elements on each pass.
 */
#pragma once

#include <cstdint>
#include <iterator>
#include <list>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/errors/exceptions.h"
#include "host/util/random.h"
#include "lib/utility/general/collections/argument_validator.h"

// Helpers over sequences, lists and dictionaries. A "sequence" is any input range; an
// "indexed list" is a sized random-access range. Nullable arguments are pointers.
namespace Kovra::Extensions::CollectionExtensions {

// The value type carries no reference, so results hold elements of their own rather than
// references into the source.
template <class R>
using Element = std::ranges::range_value_t<R>;

// Both properties are needed: std::list knows its size but cannot jump to a position, so it takes
// the iterator branches below.
template <class R>
concept IndexedList = std::ranges::random_access_range<R> && std::ranges::sized_range<R>;

// The generator behind RandomShuffle: one per process, seeded from the clock on first use.
host::Random& Random();

namespace detail {
// The text form of a sequence that the "no elements" messages show.
template <class R>
std::string TextForm(const R& source) {
  // For a range without a constant-time size, distance walks the elements again.
  return "sequence of " + std::to_string(std::ranges::distance(source)) + " elements";
}
}  // namespace detail

template <std::ranges::input_range R>
bool IsNullOrEmpty(const R& enumeration) {
  // Comparing the iterators needs no size and reads no element.
  return std::ranges::begin(enumeration) == std::ranges::end(enumeration);
}
template <std::ranges::input_range R>
bool IsNullOrEmpty(const R* enumeration) {
  // The null test must come first, because the right side dereferences the pointer.
  return enumeration == nullptr || IsNullOrEmpty(*enumeration);
}

template <std::ranges::input_range R>
int32_t GetLength(const R& source) {
  int32_t count = 0;
  // Counts by stepping, so the cost is linear even for a vector.
  for (auto it = std::ranges::begin(source); it != std::ranges::end(source); ++it) ++count;
  return count;
}

template <std::ranges::input_range R>
std::vector<Element<R>> CreateArray(const R& src) {
  std::vector<Element<R>> array;
  // Counting first costs one extra pass but lets the vector allocate once.
  array.reserve(static_cast<size_t>(GetLength(src)));
  for (const auto& e : src) array.push_back(e);
  return array;
}

template <std::ranges::input_range R>
std::vector<Element<R>> CreateList(const R& source) {
  return CreateArray(source);
}

template <std::ranges::input_range R>
Element<R> GetFirstOrDefault(const R& col) {
  if constexpr (IndexedList<R>) {
    // An empty range gives a value-initialized element, such as 0 for int, which the caller cannot
    // tell from a stored 0.
    return std::ranges::size(col) == 0 ? Element<R>{} : Element<R>(col[0]);
  } else {
    auto it = std::ranges::begin(col);
    return it == std::ranges::end(col) ? Element<R>{} : Element<R>(*it);
  }
}

template <std::ranges::input_range R>
Element<R> GetElementAt(const R& source, int32_t index) {
  if constexpr (IndexedList<R>) {
    if (index < 0 || static_cast<size_t>(index) >= std::ranges::size(source)) {
      throw System::ArgumentOutOfRangeException("Index was out of range.", "index");
    }
    return source[static_cast<size_t>(index)];
  } else {
    if (index < 0) throw System::ArgumentOutOfRangeException("Index was out of range.", "index");
    auto it = std::ranges::begin(source);
    // With three elements, index 3 steps exactly to the end, and index 5 breaks there instead of
    // incrementing past it; the check after the loop throws for both.
    for (int32_t step = 0; step < index; ++step) {
      if (it == std::ranges::end(source)) break;
      ++it;
    }
    if (it == std::ranges::end(source)) {
      throw System::ArgumentOutOfRangeException("Index was out of range.", "index");
    }
    return *it;
  }
}

// Position of the first element equal to item, or -1. A pointer item must not be null,
// and a null element never equals.
template <std::ranges::input_range R, class T>
int32_t GetIndexOf(const R& col, const T& item) {
  if constexpr (std::is_pointer_v<T>) Utils::X5355::ArgumentValidator::AssertNotNull(item, "item");
  int32_t index = 0;
  for (const auto& e : col) {
    if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(e)>>) {
      if (e != nullptr && e == item) return index;
    } else {
      if (e == item) return index;
    }
    ++index;
  }
  return -1;
}

template <std::ranges::input_range R, class T>
bool Contains(const R& col, const T& item) {
  // A null pointer item throws here too, through GetIndexOf.
  return GetIndexOf(col, item) >= 0;
}

template <std::ranges::input_range R>
  requires std::same_as<Element<R>, int32_t>
int32_t GetMaxValue(const R& source) {
  auto it = std::ranges::begin(source);
  if (it == std::ranges::end(source)) {
    throw System::OperationCanceledException("No Elements in " + detail::TextForm(source));
  }
  // Starting from the first element rather than 0 keeps all-negative input right: -7, -3 gives -3.
  int32_t best = *it;
  for (++it; it != std::ranges::end(source); ++it) {
    if (*it > best) best = *it;
  }
  return best;
}

template <std::ranges::input_range R>
  requires std::same_as<Element<R>, float>
float GetAverage(const R& source) {
  // Summing in double loses less precision over long sequences; the sum is narrowed to float only
  // for the division, so 1, 2, 4 gives 7 / 3, about 2.33.
  double sum = 0.0;
  int64_t count = 0;
  for (float value : source) {
    sum += value;
    ++count;
  }
  // The range may not know its size, so emptiness shows only after the loop; without this check
  // the result would be 0 / 0.
  if (count == 0) throw System::OperationCanceledException("No elements in " + detail::TextForm(source));
  return static_cast<float>(sum) / static_cast<float>(count);
}

template <class Map, class Key>
typename Map::mapped_type GetValueOrDefault(const Map& dic, const Key& key) {
  // Using find works on a const map and, unlike operator[], inserts nothing on a miss.
  auto it = dic.find(key);
  return it == dic.end() ? typename Map::mapped_type{} : it->second;
}

// The untyped form: values are pointers (or handles), and a miss gives null.
template <class Map, class Key>
  requires std::is_constructible_v<typename Map::mapped_type, std::nullptr_t>
typename Map::mapped_type GetValueOrNull(const Map& dic, const Key& key) {
  // A stored null and a missing key look the same to the caller.
  auto it = dic.find(key);
  return it == dic.end() ? typename Map::mapped_type(nullptr) : it->second;
}

template <std::ranges::input_range R>
std::list<Element<R>> TakeLast(const R& source, int32_t n) {
  if (n < 0) throw System::ArgumentOutOfRangeException("n must be 0 or greater", "n");
  std::list<Element<R>> last;
  for (const auto& e : source) {
    last.push_back(e);
    // Keeps a sliding window of n elements: for 1, 2, 3, 4 and n = 2, adding 3 drops 1 and adding
    // 4 drops 2, leaving 3, 4. With n = 0 each element is dropped as soon as it is added.
    if (last.size() > static_cast<size_t>(n)) last.pop_front();
  }
  return last;
}
template <std::ranges::input_range R>
std::optional<std::list<Element<R>>> TakeLast(const R* source, int32_t n) {
  // A null source returns before n is checked, so a negative n does not throw here.
  if (source == nullptr) return std::nullopt;
  return TakeLast(*source, n);
}

// Each element goes to a slot drawn at random, moving on to the next free slot when the
// drawn one is taken.
template <std::ranges::input_range R>
std::vector<Element<R>> RandomShuffle(const R& source) {
  const int32_t n = GetLength(source);
  // A slot holds -1 while free and its own index once taken. The result vector starts with default
  // elements, so the element type must be default constructible.
  std::vector<int32_t> slots(static_cast<size_t>(n), -1);
  std::vector<Element<R>> result(static_cast<size_t>(n));
  int32_t placed = 0;
  for (auto it = std::ranges::begin(source); it != std::ranges::end(source) && placed < n; ++it, ++placed) {
    // With n = 4 and slots 3 and 0 taken, a draw of 3 wraps to 0 and settles on 1. The loop
    // condition placed < n guarantees a free slot, so the probing ends; an empty source never
    // draws.
    int32_t slot = Random().Range(0, n);
    while (slots[static_cast<size_t>(slot)] != -1) slot = (slot + 1) % n;
    result[static_cast<size_t>(slot)] = *it;
    slots[static_cast<size_t>(slot)] = slot;
  }
  return result;
}

template <class Collection, std::ranges::input_range R>
void AddRange(Collection& source, const R& range) {
  // Inserting at the end suits vectors and lists as well as sets, which have no push_back. The
  // range must not be the collection itself, since inserting can invalidate the iterators being
  // walked.
  for (const auto& e : range) source.insert(source.end(), e);
}

template <std::ranges::input_range R, class Action>
void ForEach(R&& enumeration, Action&& action) {
  // The two-argument form is tested first, so an action that accepts both forms receives the
  // index, counted from 0.
  if constexpr (std::is_invocable_v<Action&, int32_t, std::ranges::range_reference_t<R>>) {
    int32_t index = 0;
    for (auto&& e : enumeration) action(index++, e);
  } else {
    for (auto&& e : enumeration) action(e);
  }
}

}  // namespace Kovra::Extensions::CollectionExtensions
