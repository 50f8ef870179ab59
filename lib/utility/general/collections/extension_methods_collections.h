/*
 * Maps lists to new vectors, turns elements into text and finds the best-scoring entry of a list
 * or dictionary. The two searches call a caller-supplied scoring function once per entry and
 * compare the scores as floats; the inputs are not modified by the code here.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "lib/utility/general/text/text_form.h"

namespace Kovra::Extensions::ExtensionMethods {

template <class T>
using GetSortValueDelegate = std::function<float(const T&)>;

template <class List, class Func>
auto Map(const List& input, Func&& func) {
  // The input[0] inside decltype is never evaluated, so an empty list is fine and gives an empty
  // vector.
  std::vector<std::decay_t<decltype(func(input[0]))>> output;
  output.reserve(std::size(input));
  for (size_t i = 0; i < std::size(input); ++i) output.push_back(func(input[i]));
  return output;
}

// Upper case wins when both flags are set: it is applied last.
template <class List>
std::vector<std::string> ToStringList(const List& thisList, bool isLowerCase, bool isUpperCase) {
  std::vector<std::string> texts;
  for (const auto& e : thisList) {
    std::string text = Text::ToText(e);
    if (isLowerCase) text = Text::ToLower(text);
    if (isUpperCase) text = Text::ToUpper(text);
    texts.push_back(std::move(text));
  }
  return texts;
}

// Ties keep the earlier position; -1 for an empty list.
template <class List, class SortValue>
int32_t FindHighest(const List& list, SortValue&& getSortValueDelegate) {
  if (std::size(list) == 0) return -1;
  int32_t best = 0;
  float bestValue = getSortValueDelegate(list[0]);
  for (size_t i = 1; i < std::size(list); ++i) {
    const float value = getSortValueDelegate(list[i]);
    // The strict comparison is what keeps the earlier tie: scores 2, 5, 5 give position 1.
    if (value > bestValue) {
      bestValue = value;
      best = static_cast<int32_t>(i);
    }
  }
  return best;
}

template <class Map, class SortValue>
typename Map::key_type FindKeyWithHighestValue(const Map& dictionary, SortValue&& getSortValueDelegate) {
  // Starting at the lowest finite float lets negative scores win. An empty dictionary returns the
  // default key, and ties keep the key met first in iteration order.
  float bestValue = std::numeric_limits<float>::lowest();
  typename Map::key_type bestKey{};
  for (const auto& [key, value] : dictionary) {
    const float sortValue = getSortValueDelegate(value);
    if (sortValue > bestValue) {
      bestValue = sortValue;
      bestKey = key;
    }
  }
  return bestKey;
}

}  // namespace Kovra::Extensions::ExtensionMethods
