#pragma once

#include <iterator>
#include <ranges>
#include <unordered_set>
#include <vector>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/util/random.h"

namespace Morvane::Library {

// A random pick that never repeats the previous pick while there is a choice: with two
// candidates the picks alternate. Duplicate candidates collapse into one.
template <class T>
class HumanRandom {
 public:
  template <std::ranges::input_range R>
  explicit HumanRandom(const R& elements) : _elements(std::ranges::begin(elements), std::ranges::end(elements)) {}
  HumanRandom(std::initializer_list<T> elements) : _elements(elements) {}

  T Choose() {
    if (_elements.empty()) throw System::InvalidOperationException("The collection is empty");
    if (_elements.size() == 1) {
      Remember(*_elements.begin());
      return _lastChoosen;
    }
    // Walk the set leaving the previous pick out instead of removing and re-inserting it,
    // which would move it in the set's order.
    const bool skipLast = _thereIsLastChoosen && _elements.contains(_lastChoosen);
    const auto count = static_cast<int32_t>(_elements.size() - (skipLast ? 1 : 0));
    int32_t index = host::Random::Shared().Range(int32_t{0}, count);
    for (const T& candidate : _elements) {
      if (skipLast && candidate == _lastChoosen) continue;
      if (index-- == 0) {
        Remember(candidate);
        break;
      }
    }
    return _lastChoosen;
  }

  T GetLastChoosen() {
    if (!_thereIsLastChoosen) {
      host::Log::Warning("No choosen elements");
      return Choose();
    }
    return _lastChoosen;
  }

  size_t Count() const { return _elements.size(); }

 private:
  void Remember(const T& pick) {
    _lastChoosen = pick;
    _thereIsLastChoosen = true;
  }

  std::unordered_set<T> _elements;
  bool _thereIsLastChoosen = false;
  T _lastChoosen{};
};

}  // namespace Morvane::Library
