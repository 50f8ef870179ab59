#pragma once

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Kovra::Extensions::DictionaryExtentions {

namespace detail {
// Truncation toward zero that saturates instead of reaching the undefined conversion;
// NaN becomes 0.
inline int64_t TruncateToInt64(float value) {
  if (std::isnan(value)) return 0;
  constexpr float kLimit = 9223372036854775808.0f;  // 2^63
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value < -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}
}  // namespace detail

// Every float value becomes a 64-bit integer, truncated toward zero; other values stay.
template <class Map>
void FloatsToDoubles(Map& dictionary) {
  std::vector<std::pair<typename Map::key_type, float>> floats;
  for (const auto& [key, value] : dictionary) {
    if (const float* f = std::any_cast<float>(&value)) floats.emplace_back(key, *f);
  }
  for (const auto& [key, value] : floats) {
    dictionary.erase(key);
    dictionary.emplace(key, std::any(detail::TruncateToInt64(value)));
  }
}

}  // namespace Kovra::Extensions::DictionaryExtentions
