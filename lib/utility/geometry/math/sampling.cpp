/*
 * Holds two independent sets of numeric routines. The first evaluates the normal distribution,
 * from which ComputeProbabilities derives percentages for integer keys. The second approximates a
 * Gaussian blur on float grids: boxesForGauss picks the box widths, and each box is applied as a
 * horizontal and then a vertical running sum. GuassianBlur, gaussBlur_4 and boxBlur_4 leave their
 * result in dest and overwrite source as working space.
 */
#include "lib/utility/geometry/math/sampling.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "host/errors/exceptions.h"
#include "host/math/scalar.h"

namespace Kovra::Mathx::Gaussian {

double phi(double x) { return std::exp(-x * x / 2.0) / 2.5066282746310002; }

// Sums the series z + z³/3 + z⁵/(3·5) + … until a term is no larger than 1e-5, then returns 0.5 +
// sum·phi(z). For z = 1 the sum is about 1.4107 and the result about 0.8413. Beyond ±8 the tail is
// negligible, so the limits 0 and 1 are returned without summing.
double bigPhi(double z) {
  if (z < -8.0) return 0.0;
  if (z > 8.0) return 1.0;
  double sum = 0.0;
  double term = z;
  for (int k = 3; std::fabs(term) > 1e-5; k += 2) {
    sum += term;
    term = term * (z * z / k);
  }
  return 0.5 + sum * phi(z);
}

double bigPhi(double z, double mu, double s) { return bigPhi((z - mu) / s); }

std::unordered_map<int32_t, int32_t> ComputeProbabilities(int startValue, int endValue, int bins, float mean,
                                                          float sigma) {
  if (endValue < startValue || bins == 0) {
    throw System::ArgumentException("Start Value > End Value or Number of Bins = 0");
  }
  if (startValue == endValue) return {{endValue, 100}};
  const double m = mean, s = sigma;
  const double pStart = bigPhi((startValue - m) / s);
  const double pEnd = bigPhi((endValue - m) / s);
  const double pZero = bigPhi((0.0 - m) / s);
  const double k = (pStart + 1.0 - pEnd) / (1.0 - pZero);
  // The span in 64 bits: the ends of the int range lie farther apart than an int holds.
  const double w = static_cast<float>(int64_t{endValue} - startValue) / static_cast<float>(bins);
  const double half = w / 2.0;
  std::vector<std::pair<int32_t, double>> working;  // in the order keys first appear
  std::unordered_map<int32_t, size_t> slot;
  double total = 0.0;
  for (int d = 0; d < bins; ++d) {
    // Bins are centred on f and step down from endValue: for 0 to 10 in 5 bins, w is 2 and the
    // centres are 10, 8, 6, 4 and 2.
    const double f = endValue - w * d;
    double p = bigPhi((f + half - m) / s) - bigPhi((f - half - m) / s);
    p = p + k * p;
    const int32_t key = std::min(endValue, static_cast<int32_t>(std::floor(f)));
    // Bins narrower than 1 can floor to the same key, and their shares are then added up: 0 to 2
    // in 4 bins gives the keys 2, 1, 1, 0.
    const auto [it, added] = slot.try_emplace(key, working.size());
    if (added) working.emplace_back(key, 0.0);
    working[it->second].second += p;
    total += p;
  }
  std::unordered_map<int32_t, int32_t> percentages;
  for (const auto& [key, value] : working) {
    percentages[key] = host::Scalar::RoundToInt(static_cast<float>(value / total) * 100.0f);
  }
  return percentages;
}

}  // namespace Kovra::Mathx::Gaussian

namespace Kovra::Mathx::G654653::MathHelperr {
namespace {

void CheckGrid(const FloatGrid& grid, int width, int height) {
  if (width < 1 || height < 1 || grid.Width() < width || grid.Height() < height) {
    throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
  }
}

void CheckRadius(int width, int height, int radius) {
  // RunningBox reads up to cell 2 * radius, so the whole window must fit in both directions. The
  // doubling is done in 64 bits because a large radius would overflow an int.
  if (radius < 0 || 2 * static_cast<int64_t>(radius) + 1 > width || 2 * static_cast<int64_t>(radius) + 1 > height) {
    throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
  }
}

void CheckBlur(const FloatGrid& source, const FloatGrid& dest, int width, int height, int radius) {
  CheckGrid(source, width, height);
  CheckGrid(dest, width, height);
  CheckRadius(width, height, radius);
}

// One running-sum pass along a line of `length` cells reached through at(i).
template <typename In, typename Out>
void RunningBox(In in, Out out, int length, int r) {
  const float f = 1.0f / static_cast<float>(2 * r + 1);
  const float first = in(0);
  const float last = in(length - 1);
  float v = static_cast<float>(r + 1) * first;
  for (int x = 0; x < r; ++x) v += in(x);
  for (int x = 0; x <= r; ++x) {
    v += in(x + r) - first;
    out(x) = v * f;
  }
  for (int x = r + 1; x <= length - r - 1; ++x) {
    // The cell dropped here was passed by out earlier, so for r > 0 in and out must not share
    // storage.
    v += in(x + r) - in(x - r - 1);
    out(x) = v * f;
  }
  for (int x = length - r; x < length; ++x) {
    v += last - in(x - r - 1);
    out(x) = v * f;
  }
}

}  // namespace

std::vector<int> boxesForGauss(int sigma, int n) {
  if (n <= 0) return {};
  // 12σ² leaves the int range from σ = 13378 on. In double nothing overflows, and the
  // terms only ever become floats (exactly so for every σ whose 12σ² fits an int).
  const double twelveSigmaSq = 12.0 * static_cast<double>(sigma) * static_cast<double>(sigma);
  const float wIdeal = std::sqrt(static_cast<float>(std::floor(twelveSigmaSq / n)) + 1.0f);
  double wl = std::floor(static_cast<double>(wIdeal));
  // Widths must be odd so that a box has a centre cell and (width - 1) / 2 is a whole radius.
  if (std::fmod(wl, 2.0) == 0.0) wl -= 1.0;
  const double wu = wl + 2.0;
  if (wu > std::numeric_limits<int>::max()) {
    throw System::ArgumentOutOfRangeException("The box widths for this sigma do not fit an int.", "sigma");
  }
  const double count = n;
  // Solves for how many boxes take the smaller width so that the variances (w² - 1) / 12 add up to
  // sigma². For sigma = 2 and n = 4, wl is 3, wu is 5 and m is 3, giving 3, 3, 3, 5.
  const float mIdeal = static_cast<float>(twelveSigmaSq - count * wl * wl - 4.0 * count * wl - 3.0 * count) /
                       static_cast<float>(-4.0 * wl - 4.0);
  const int m = host::Scalar::RoundToInt(mIdeal);
  std::vector<int> sizes(static_cast<size_t>(n < 0 ? 0 : n));
  for (int i = 0; i < n; ++i) sizes[static_cast<size_t>(i)] = static_cast<int>(i < m ? wl : wu);
  return sizes;
}

void GuassianBlur(FloatGrid& source, FloatGrid& dest, int width, int height, int radius) {
  gaussBlur_4(source, dest, width, height, radius);
}

void gaussBlur_4(FloatGrid& source, FloatGrid& dest, int width, int height, int radius) {
  // The radius serves as the sigma. A radius of 4 gives widths between 7 and 9, so the region must
  // measure at least 9 by 9; a radius of 0 gives three boxes of width 1, which change nothing.
  const std::vector<int> boxes = boxesForGauss(radius, 3);
  boxBlur_4(source, dest, width, height, (boxes[0] - 1) / 2);
  boxBlur_4(dest, source, width, height, (boxes[1] - 1) / 2);
  boxBlur_4(source, dest, width, height, (boxes[2] - 1) / 2);
}

void boxBlur_4(FloatGrid& source, FloatGrid& dest, int width, int height, int radius) {
  CheckBlur(source, dest, width, height, radius);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) dest(x, y) = source(x, y);
  }
  // The horizontal pass reads the copy in dest and writes source; the vertical pass then reads
  // source and writes dest. Swapping them would leave the result in the wrong grid, and both grids
  // must be distinct.
  boxBlurH_4(dest, source, width, height, radius);
  boxBlurT_4(source, dest, width, height, radius);
}

void boxBlurH_4(const FloatGrid& source, FloatGrid& dest, int width, int height, int radius) {
  CheckBlur(source, dest, width, height, radius);
  for (int y = 0; y < height; ++y) {
    RunningBox([&](int x) { return source(x, y); }, [&](int x) -> float& { return dest(x, y); }, width, radius);
  }
}

void boxBlurT_4(const FloatGrid& source, FloatGrid& dest, int width, int height, int radius) {
  CheckBlur(source, dest, width, height, radius);
  for (int x = 0; x < width; ++x) {
    RunningBox([&](int y) { return source(x, y); }, [&](int y) -> float& { return dest(x, y); }, height, radius);
  }
}

}  // namespace Kovra::Mathx::G654653::MathHelperr
