#pragma once

#include <algorithm>
#include <any>
#include <cmath>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/errors/exceptions.h"
#include "foundation/random/spawn_rate.h"
#include "host/util/random.h"

namespace Morvane::Library::Random {

// Random choices over collections, drawing from the host's shared random source.
// Inputs are never changed (except by Shuffle); a choice of several elements returns a
// new list in draw order.
class RandomUtil {
 public:
  static constexpr const char* kCollectionEmpty = "Random.Choose Exception. The collection can't be empty";
  static constexpr const char* kListEmpty = "Random.Choose Exception. The list can't be empty";
  static constexpr const char* kTooManyRequested =
      "Random.Choose Exception. The elements requested can't be more than list elements";
  static constexpr const char* kRateListEmpty = "Random.ChooseByRate Exception. The list can't be empty";

  // Uniform in [0, 1], both ends possible.
  static float Random_01() { return Source().Value01(); }

  // One element at a uniformly drawn position. Indexed ranges (lists, arrays) and other
  // sequences (sets) fail with their own message when empty; a sequence is walked in its
  // own order.
  template <std::ranges::forward_range R>
  static std::ranges::range_value_t<R> Choose(const R& elements) {
    if constexpr (std::ranges::random_access_range<R>) {
      const auto count = std::ranges::size(elements);
      if (count == 0) throw System::InvalidOperationException(kListEmpty);
      return elements[static_cast<size_t>(DrawIndex(count))];
    } else {
      const auto count = static_cast<size_t>(std::ranges::distance(elements));
      if (count == 0) throw System::InvalidOperationException(kCollectionEmpty);
      return *std::next(std::ranges::begin(elements), DrawIndex(count));
    }
  }

  template <class T>
  static T Choose(std::initializer_list<T> elements) {
    return Choose(std::span<const T>(elements.begin(), elements.size()));
  }

  // An element of an untyped array, converted to T (a wrong type fails with
  // std::bad_any_cast).
  template <class T>
  static T Choose(const std::vector<std::any>& elements) {
    if (elements.empty()) throw System::InvalidOperationException(kListEmpty);
    return std::any_cast<T>(elements[static_cast<size_t>(DrawIndex(elements.size()))]);
  }

  // Independent draws over the whole untyped array: elements may repeat.
  template <class T>
  static std::vector<T> Choose(const std::vector<std::any>& elements, int numberOfElementsToChoose) {
    if (elements.empty()) throw System::InvalidOperationException(kListEmpty);
    std::vector<T> chosen;
    for (int i = 0; i < numberOfElementsToChoose; ++i) chosen.push_back(Choose<T>(elements));
    return chosen;
  }

  // `quantity` distinct positions, in draw order; the whole list gives a random order.
  template <class T>
  static std::vector<T> ChooseElements(int quantity, const std::vector<T>& elements) {
    if (static_cast<long long>(elements.size()) < quantity) {
      throw System::InvalidOperationException(kTooManyRequested);
    }
    std::vector<T> working = elements;
    std::vector<T> chosen;
    for (int i = 0; i < quantity; ++i) {
      T element = working[static_cast<size_t>(DrawIndex(working.size()))];
      working.erase(std::find(working.begin(), working.end(), element));
      chosen.push_back(std::move(element));
    }
    return chosen;
  }

  // Weighted choice: a draw r in [0, total] goes to the first entry whose range
  // [sum before, sum before + rate] holds it, so a boundary goes to the earlier entry.
  template <class Entry>
  static auto ChooseByRate(const std::vector<Entry>& elementRates) -> decltype(Entry::Element) {
    const Entry* entry = ChooseSpawnRate(elementRates);
    return entry != nullptr ? entry->Element : decltype(Entry::Element){};
  }

  template <class Entry>
  static float GetTotalRate(const std::vector<Entry>& elementRates) {
    float total = 0.0f;
    for (const Entry& entry : elementRates) total += UsableRate(entry.Rate);
    return total;
  }

  // The entry a given draw falls in; exposed so the boundaries can be checked exactly.
  template <class Entry>
  static const Entry* EntryForDraw(const std::vector<Entry>& elementRates, float draw) {
    float lower = 0.0f;
    for (const Entry& entry : elementRates) {
      const float upper = lower + UsableRate(entry.Rate);
      if (lower <= draw && draw <= upper) return &entry;
      lower = upper;
    }
    return nullptr;
  }

  // Weighted choice without replacement until an element passes its entry's condition.
  // Returns whether one passed; `choosedElement` holds the last element tried (the
  // default when the list is empty).
  template <class T>
  static bool ChooseByConditionalRate(T& choosedElement,
                                      const std::vector<ConditionalSpawnRate<T>>& elementRates) {
    return ChooseUntilPassed(choosedElement, elementRates,
                             [](const ConditionalSpawnRate<T>& entry) {
                               return entry.Condition && entry.Condition(entry.Element);
                             });
  }

  template <class T, class Condition>
  static bool ChooseByConditionalRate(T& choosedElement, const std::vector<SpawnRate<T>>& elementRates,
                                      Condition condition) {
    return ChooseUntilPassed(choosedElement, elementRates,
                             [&](const SpawnRate<T>& entry) { return condition(entry.Element); });
  }

  // Fisher-Yates from the last position down to the second.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n > 1;) {
      const auto k = static_cast<size_t>(DrawIndex(n));
      --n;
      std::swap(list[n], list[k]);
    }
  }

  static void ChooseInvoke(std::initializer_list<std::function<void()>> actions) {
    Choose(std::span<const std::function<void()>>(actions.begin(), actions.size()))();
  }

 private:
  static host::Random& Source() { return host::Random::Shared(); }

  static int32_t DrawIndex(size_t count) {
    return Source().Range(int32_t{0}, static_cast<int32_t>(count));
  }

  // Weights are meant to be zero or more; a negative, infinite or not-a-number weight
  // counts as zero so that every draw lands in some entry.
  static float UsableRate(float rate) { return std::isfinite(rate) && rate > 0.0f ? rate : 0.0f; }

  template <class Entry>
  static const Entry* ChooseSpawnRate(const std::vector<Entry>& elementRates) {
    if (elementRates.empty()) throw System::InvalidOperationException(kRateListEmpty);
    return EntryForDraw(elementRates, Source().Range(0.0f, GetTotalRate(elementRates)));
  }

  template <class T, class Entry, class Passes>
  static bool ChooseUntilPassed(T& choosedElement, const std::vector<Entry>& elementRates, Passes passes) {
    choosedElement = T{};
    std::vector<Entry> working = elementRates;
    while (!working.empty()) {
      const Entry* entry = ChooseSpawnRate(working);
      if (entry == nullptr) entry = &working.front();
      const Entry picked = *entry;
      working.erase(working.begin() + (entry - working.data()));
      choosedElement = picked.Element;
      if (passes(picked)) return true;
    }
    return false;
  }
};

}  // namespace Morvane::Library::Random

// One element of any collection at a uniformly drawn position in its own order.
class CollectionExt {
 public:
  template <std::ranges::forward_range R>
  static std::ranges::range_value_t<R> GetRandom(const R& collection) {
    const auto count = static_cast<size_t>(std::ranges::distance(collection));
    // Reading past the end is undefined here, so the empty case gets an explicit error.
    if (count == 0) throw std::out_of_range("CollectionExt.GetRandom: the collection is empty");
    const auto index = host::Random::Shared().Range(int32_t{0}, static_cast<int32_t>(count));
    return *std::next(std::ranges::begin(collection), index);
  }

  // Every element's text followed by ", ", the last one included.
  template <std::ranges::input_range R>
  static std::string GetLogString(const R& collection) {
    std::string text;
    for (const auto& element : collection) {
      if constexpr (std::is_convertible_v<decltype(element), std::string_view>) {
        text += std::string_view(element);
      } else {
        text += std::to_string(element);
      }
      text += ", ";
    }
    return text;
  }
};
