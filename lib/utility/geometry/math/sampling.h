#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/errors/exceptions.h"
#include "host/util/random.h"
#include "lib/utility/geometry/math/grid2d.h"

namespace Kovra::Mathx::Misc {

// Up to count distinct elements (by position), drawn without replacement with chances
// in proportion to their weights. Weights are summed in 64 bits; a negative weight is
// refused, since it could leave no element to match the draw.
template <typename T, typename Weight>
std::vector<T> Sample(const std::vector<T>& list, int count, Weight weight) {
  if (count < 0) throw System::ArgumentOutOfRangeException("Non-negative number required.", "capacity");
  std::vector<T> remaining = list;
  std::vector<T> result;
  result.reserve(static_cast<size_t>(count));
  const size_t draws = std::min(static_cast<size_t>(count), remaining.size());
  std::vector<int64_t> weights(remaining.size());
  for (size_t i = 0; i < remaining.size(); ++i) {
    weights[i] = static_cast<int32_t>(weight(remaining[i]));
    if (weights[i] < 0) throw System::ArgumentException("Weights must not be negative.", "weight");
  }
  for (size_t draw = 0; draw < draws; ++draw) {
    int64_t total = 0;
    for (const int64_t w : weights) total += w;
    if (total < 1) throw System::ArgumentException("Weights must sum to a number greater than zero.");
    const float u = host::Random::Shared().Value01();
    int64_t s = 0;
    for (size_t j = 0; j < remaining.size(); ++j) {
      const float low = static_cast<float>(s) / static_cast<float>(total);
      const float high = static_cast<float>(s + weights[j]) / static_cast<float>(total);
      if (low <= u && u <= high) {
        result.push_back(remaining[j]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(j));
        weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(j));
        break;
      }
      s += weights[j];
    }
  }
  return result;
}

template <typename T, typename Weight>
T SampleOne(const std::vector<T>& list, Weight weight) {
  std::vector<T> one = Sample(list, 1, weight);
  if (one.empty()) throw System::InvalidOperationException("Sequence contains no elements");
  return one.front();
}

}  // namespace Kovra::Mathx::Misc

namespace Kovra::Mathx::Gaussian {

double phi(double x);
double bigPhi(double z);
double bigPhi(double z, double mu, double s);
// 100 percent spread over the whole numbers of [startValue, endValue] by a normal curve.
std::unordered_map<int32_t, int32_t> ComputeProbabilities(int startValue, int endValue, int bins, float mean,
                                                          float sigma);

}  // namespace Kovra::Mathx::Gaussian

namespace Kovra::Mathx::CombinatoricsUtilities {

inline constexpr const char* errorMessageValueLessThanZero = "Value must be greater than zero, if specified.";
inline constexpr const char* errorMessagesIndicesListInvalidSize =
    "List of indices must have same size as list of elements.";

namespace detail {
inline int ResultSize(size_t listSize, std::optional<int> resultSize) {
  if (resultSize && *resultSize < 1) throw System::ArgumentException(errorMessageValueLessThanZero, "resultSize");
  return resultSize ? *resultSize : static_cast<int>(listSize);
}
}  // namespace detail

// Calls action once per combination. The same result array is handed over every time,
// overwritten between calls: an action that keeps a result copies it.
template <typename T>
void GetCombinations(const std::vector<T>& list, const std::function<void(const std::vector<T>&)>& action,
                     std::optional<int> resultSize = std::nullopt, bool withRepetition = false) {
  if (!action) throw System::ArgumentNullException("Value cannot be null.", "action");
  const int size = detail::ResultSize(list.size(), resultSize);
  const int n = static_cast<int>(list.size());
  if (!withRepetition && size > n) return;
  std::vector<T> result(static_cast<size_t>(size));
  std::vector<int> indices(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) indices[static_cast<size_t>(i)] = withRepetition ? -1 : size - i - 2;
  int cur = 0;
  while (cur != -1) {
    int& index = indices[static_cast<size_t>(cur)];
    ++index;
    const int previous = cur == 0 ? 0 : indices[static_cast<size_t>(cur - 1)];
    const int limit = cur == 0 ? n : (withRepetition ? previous + 1 : previous);
    if (index == limit) {
      index = withRepetition ? -1 : size - cur - 2;
      --cur;
    } else {
      result[static_cast<size_t>(cur)] = list[static_cast<size_t>(index)];
      if (cur < size - 1) {
        ++cur;
      } else {
        action(result);
      }
    }
  }
}

// Every sequence of resultSize elements in odometer order (the last position fastest).
// With repetition any index may recur; without, the sequences are the permutations of
// distinct positions.
template <typename T>
void GetPermutations(const std::vector<T>& list, const std::function<void(const std::vector<T>&)>& action,
                     std::optional<int> resultSize = std::nullopt, bool withRepetition = false) {
  if (!action) throw System::ArgumentNullException("Value cannot be null.", "action");
  const int size = detail::ResultSize(list.size(), resultSize);
  const int n = static_cast<int>(list.size());
  if (!withRepetition && size > n) return;
  std::vector<T> result(static_cast<size_t>(size));
  std::vector<int> indices(static_cast<size_t>(size), -1);
  std::vector<char> used(static_cast<size_t>(n), 0);
  int cur = 0;
  while (cur != -1) {
    int& index = indices[static_cast<size_t>(cur)];
    if (!withRepetition && index >= 0) used[static_cast<size_t>(index)] = 0;
    ++index;
    while (!withRepetition && index < n && used[static_cast<size_t>(index)]) ++index;
    if (index >= n) {
      index = -1;
      --cur;
      continue;
    }
    if (!withRepetition) used[static_cast<size_t>(index)] = 1;
    result[static_cast<size_t>(cur)] = list[static_cast<size_t>(index)];
    if (cur < size - 1) {
      ++cur;
    } else {
      action(result);
    }
  }
}

template <typename T>
std::vector<T> Permute(const std::vector<T>& list, const std::vector<int>& indices) {
  if (indices.size() != list.size()) throw System::ArgumentException(errorMessagesIndicesListInvalidSize, "indices");
  std::vector<T> result;
  result.reserve(indices.size());
  for (const int index : indices) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
      throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    result.push_back(list[static_cast<size_t>(index)]);
  }
  return result;
}

}  // namespace Kovra::Mathx::CombinatoricsUtilities

// Approximate Gaussian blur by three running-sum box blurs. Grid sizes and radii are
// checked before any cell is touched (IndexOutOfRangeException).
namespace Kovra::Mathx::G654653::MathHelperr {

using FloatGrid = Kovra::Mathx::Grid2D<float>;

void GuassianBlur(FloatGrid& source, FloatGrid& dest, int width, int height, int radius);
void gaussBlur_4(FloatGrid& source, FloatGrid& dest, int width, int height, int radius);
// Widths beyond the int range raise System::ArgumentOutOfRangeException.
std::vector<int> boxesForGauss(int sigma, int n);
void boxBlur_4(FloatGrid& source, FloatGrid& dest, int width, int height, int radius);
void boxBlurH_4(const FloatGrid& source, FloatGrid& dest, int width, int height, int radius);
void boxBlurT_4(const FloatGrid& source, FloatGrid& dest, int width, int height, int radius);

}  // namespace Kovra::Mathx::G654653::MathHelperr
