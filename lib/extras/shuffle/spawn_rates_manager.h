#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/random/spawn_rate.h"

namespace Morvane::Library::Random {

// Turns elements, some with a rate of their own, into a full list of rates: the
// elements without one share what the set rates leave of 1, evenly. Nothing is clamped,
// so set rates above 1 in all give the others a negative share.
template <class T>
class SpawnRatesManager {
 public:
  struct RateParam {
    bool IsSetted = false;
    float Value = 0.0f;
  };

  void AddElement(const T& element) { Put(element, emptyParam); }
  void AddElement(const T& element, float spawnRate) { Put(element, RateParam{true, spawnRate}); }
  template <class Range>
  void AddElements(const Range& elements) {
    for (const T& element : elements) AddElement(element);
  }
  void RemoveElement(const T& element) {
    const auto found = Find(element);
    if (found != elementsToSpawn_.end()) elementsToSpawn_.erase(found);
  }
  void RemoveAllElements() { elementsToSpawn_.clear(); }

  std::vector<SpawnRate<T>> GetSpawnRates() const {
    std::vector<SpawnRate<T>> rates;
    rates.reserve(elementsToSpawn_.size());
    float remaining = 1.0f;
    std::vector<const T*> unset;
    for (const auto& [element, param] : elementsToSpawn_) {
      if (param.IsSetted) {
        rates.emplace_back(element, param.Value);
        remaining -= param.Value;
      } else {
        unset.push_back(&element);
      }
    }
    for (const T* element : unset) rates.emplace_back(*element, remaining / static_cast<float>(unset.size()));
    return rates;
  }

 private:
  static constexpr RateParam emptyParam{};

  // Replacing an element's parameter keeps its place in the order.
  void Put(const T& element, RateParam param) {
    const auto found = Find(element);
    if (found != elementsToSpawn_.end()) {
      found->second = param;
    } else {
      elementsToSpawn_.emplace_back(element, param);
    }
  }
  auto Find(const T& element) {
    return std::find_if(elementsToSpawn_.begin(), elementsToSpawn_.end(),
                        [&](const auto& entry) { return entry.first == element; });
  }

  std::vector<std::pair<T, RateParam>> elementsToSpawn_;  // in the order elements were added
};

}  // namespace Morvane::Library::Random
