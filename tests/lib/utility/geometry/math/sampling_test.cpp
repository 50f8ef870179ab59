/*
 * Checks weighted sampling, normal-distribution bins, combination and permutation listing, and the
 * box blur that approximates a Gaussian one. Random draws are judged by properties that hold for
 * any outcome, such as sorted contents or result size, while listings are compared in exact order.
 * The blur tests go from choosing box widths to a full blur, then to a single pass and the size
 * checks. Bad arguments are matched by exception type, so changing a type breaks these tests.
 */
#include <algorithm>
#include <climits>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"

#include "host/util/random.h"
#include "lib/utility/geometry/math/sampling.h"

namespace {

namespace CU = Kovra::Mathx::CombinatoricsUtilities;
namespace MH = Kovra::Mathx::G654653::MathHelperr;
using Kovra::Mathx::Misc::Sample;
using Kovra::Mathx::Misc::SampleOne;

TEST(SampleTest, DrawsDistinctElementsWithoutReplacement) {
  host::Random::Shared().Seed(7);
  const std::vector<int> list{1, 2, 3, 4, 5};
  const auto one = [](int) { return 1; };
  // Asking for 10 of 5 elements returns all five, so the count is an upper limit. Sorting removes
  // the draw order before the comparison.
  std::vector<int> all = Sample(list, 10, one);
  ASSERT_EQ(all.size(), 5u);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, list);
  EXPECT_TRUE(Sample(list, 0, one).empty());
  EXPECT_THROW(Sample(list, -1, one), System::ArgumentException);
  // A zero weight is never drawn while another element can be (the draw would have to be exactly 0).
  for (int i = 0; i < 200; ++i) EXPECT_EQ(SampleOne(std::vector<int>{0, 5}, [](int w) { return w; }), 5);
  EXPECT_THROW(Sample(std::vector<int>{0, 0}, 1, [](int w) { return w; }), System::ArgumentException);
  // Asking for more than the list holds does not bypass the weight check: a total of zero still
  // throws.
  EXPECT_THROW(Sample(std::vector<int>{5}, 2, [](int) { return 0; }), System::ArgumentException);
  EXPECT_THROW(SampleOne(std::vector<int>{}, one), System::InvalidOperationException);
}

TEST(SampleTest, WeightsSumInSixtyFourBitsAndMustNotBeNegative) {
  // Two weights near the int maximum overflow a 32-bit sum into a negative total.
  const std::vector<int> big{2147483647, 2147483647};
  EXPECT_EQ(Sample(big, 2, [](int w) { return w; }).size(), 2u);
  // The total here is 5 − 3 = 2, so looking only at the sum would let the negative weight through.
  EXPECT_THROW(Sample(std::vector<int>{5, -3}, 1, [](int w) { return w; }), System::ArgumentException);
}

TEST(GaussianTest, Distribution) {
  using namespace Kovra::Mathx::Gaussian;
  EXPECT_DOUBLE_EQ(bigPhi(0), 0.5);
  EXPECT_DOUBLE_EQ(bigPhi(9), 1);
  // Comparing with 0 leaves no room for a tail: the true value near 1e-19 would fail, so the
  // function has to return zero this far out.
  EXPECT_DOUBLE_EQ(bigPhi(-9), 0);
  EXPECT_NEAR(bigPhi(1), 0.841345, 1e-5);
  // (3 − 1) / 2 = 1, so this must agree with the standard case above.
  EXPECT_NEAR(bigPhi(3, 1, 2), 0.841345, 1e-5);
  EXPECT_NEAR(phi(0), 0.398942, 1e-6);

  // A range of one value gets the whole 100 percent, whatever the bin count. Below, a count of 0
  // throws but a negative one returns an empty map.
  EXPECT_EQ(ComputeProbabilities(5, 5, 3, 0, 1), (std::unordered_map<int32_t, int32_t>{{5, 100}}));
  EXPECT_THROW(ComputeProbabilities(6, 5, 3, 0, 1), System::ArgumentException);
  EXPECT_THROW(ComputeProbabilities(0, 5, 0, 0, 1), System::ArgumentException);
  EXPECT_TRUE(ComputeProbabilities(0, 5, -2, 0, 1).empty());
  // The whole int range: its span does not fit an int, the bins still split it evenly.
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  std::vector<int32_t> keys;
  for (const auto& [key, percentage] : ComputeProbabilities(kMin, kMax, 4, 0, 1e9f)) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  // Each key is its bin's upper end rounded down. A bin is 4294967295 / 4 = 1073741823.75 wide, so
  // the first ends at -1073741824.25 and gives -1073741825; the second ends at -0.5 and gives -1.
  EXPECT_EQ(keys, (std::vector<int32_t>{-1073741825, -1, 1073741823, kMax}));
  // Twenty bins of width 0.5 share eleven whole keys, so bins with the same key must add up
  // instead of replacing each other.
  const auto spread = ComputeProbabilities(0, 10, 20, 5, 2);
  ASSERT_EQ(spread.size(), 11u);
  int total = 0;
  for (int key = 0; key <= 10; ++key) {
    ASSERT_TRUE(spread.count(key)) << key;
    total += spread.at(key);
  }
  EXPECT_NEAR(total, 100, 3);
  EXPECT_GT(spread.at(5), spread.at(1));
}

std::vector<std::string> Collect(bool permutations, const std::vector<char>& list, int size, bool repetition) {
  std::vector<std::string> out;
  // Each result is copied into a string during the callback, so nothing depends on the vector
  // living on. The named std::function type also spares the calls from spelling out char.
  const std::function<void(const std::vector<char>&)> keep = [&](const std::vector<char>& r) {
    out.emplace_back(r.begin(), r.end());
  };
  if (permutations) {
    CU::GetPermutations(list, keep, size, repetition);
  } else {
    CU::GetCombinations(list, keep, size, repetition);
  }
  return out;
}

TEST(CombinatoricsTest, CombinationsAndPermutations) {
  using V = std::vector<std::string>;
  const std::vector<char> abc{'a', 'b', 'c'}, abcd{'a', 'b', 'c', 'd'}, ab{'a', 'b'};
  // Combinations come with later elements first, "cba" and not "abc", and permutations in list
  // order. Callers that rely on the sequence would notice a change.
  EXPECT_EQ(Collect(false, abc, 3, false), (V{"cba"}));
  EXPECT_EQ(Collect(false, abcd, 3, false), (V{"cba", "dba", "dca", "dcb"}));
  EXPECT_EQ(Collect(false, ab, 2, true), (V{"aa", "ba", "bb"}));
  EXPECT_TRUE(Collect(false, ab, 5, false).empty());
  EXPECT_EQ(Collect(true, ab, 2, true), (V{"aa", "ab", "ba", "bb"}));
  // Without repetition: the real 2-permutations of three elements, each once.
  EXPECT_EQ(Collect(true, abc, 2, false), (V{"ab", "ac", "ba", "bc", "ca", "cb"}));
  EXPECT_EQ(Collect(true, abc, 3, false).size(), 6u);
  EXPECT_TRUE(Collect(true, ab, 3, false).empty());

  const std::function<void(const std::vector<char>&)> none;
  EXPECT_THROW(CU::GetCombinations(abc, none), System::ArgumentNullException);
  // A try block is used because the message and parameter name are checked as well; FAIL covers
  // the case where nothing is thrown.
  try {
    CU::GetPermutations<char>(abc, [](const std::vector<char>&) {}, 0);
    FAIL();
  } catch (const System::ArgumentException& e) {
    EXPECT_STREQ(e.what(), CU::errorMessageValueLessThanZero);
    EXPECT_EQ(e.ParamName(), "resultSize");
  }
}

TEST(CombinatoricsTest, Permute) {
  // Entry i of the order names the source index for slot i, so {2, 0, 1} gives c, a, b. The
  // inverse reading would give b, c, a.
  EXPECT_EQ(CU::Permute(std::vector<char>{'a', 'b', 'c'}, {2, 0, 1}), (std::vector<char>{'c', 'a', 'b'}));
  EXPECT_THROW(CU::Permute(std::vector<char>{'a', 'b'}, {0}), System::ArgumentException);
  EXPECT_THROW(CU::Permute(std::vector<char>{'a', 'b'}, {0, 2}), System::IndexOutOfRangeException);
}

TEST(BlurTest, BoxWidthsAndConstantGrids) {
  // The ideal width is √(12 · 9 / 3 + 1) ≈ 6.08, and the odd widths around it are 5 and 7. Box
  // variances (w² − 1) / 12 add up to 2 + 2 + 4 = 8, close to 9.
  EXPECT_EQ(MH::boxesForGauss(3, 3), (std::vector<int>{5, 5, 7}));
  EXPECT_TRUE(MH::boxesForGauss(3, 0).empty());
  // 12σ² is far beyond the int range here; widths that fit an int still come out.
  EXPECT_EQ(MH::boxesForGauss(100000, 3), (std::vector<int>{199999, 199999, 200001}));
  EXPECT_THROW(MH::boxesForGauss(INT_MAX, 1), System::ArgumentOutOfRangeException);
  MH::FloatGrid source(20, 16, 0.75f), dest(20, 16);
  MH::GuassianBlur(source, dest, 20, 16, 3);
  // A constant grid stays constant only if the weights sum to 1 and the edges are not padded with
  // zeros.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 20; ++x) EXPECT_NEAR(dest.At(x, y), 0.75f, 1e-5f);
  }
}

TEST(BlurTest, BoxPassAveragesWithEdgesRepeated) {
  MH::FloatGrid in(5, 1), out(5, 1);
  const float row[] = {0, 0, 3, 0, 0};
  for (int x = 0; x < 5; ++x) in.At(x, 0) = row[x];
  MH::boxBlurH_4(in, out, 5, 1, 0);
  EXPECT_FLOAT_EQ(out.At(2, 0), 3);
  MH::FloatGrid wide(5, 3), wideOut(5, 3);
  for (int x = 0; x < 5; ++x) wide.At(x, 1) = row[x];
  MH::boxBlurH_4(wide, wideOut, 5, 3, 1);
  // Radius 1 averages three cells, so the single 3 spreads as 3 / 3 = 1 over its neighbours.
  const float want[] = {0, 1, 1, 1, 0};
  for (int x = 0; x < 5; ++x) EXPECT_FLOAT_EQ(wideOut.At(x, 1), want[x]) << x;
}

TEST(BlurTest, SizesAndRadiiAreCheckedBeforeAnyCellIsTouched) {
  MH::FloatGrid small(4, 4), dest(4, 4);
  EXPECT_THROW(MH::boxBlur_4(small, dest, 4, 4, 2), System::IndexOutOfRangeException);  // 2r + 1 > 4
  EXPECT_THROW(MH::boxBlurH_4(small, dest, 8, 4, 1), System::IndexOutOfRangeException);  // grid too narrow
  // Sigma 5 leads to boxes at least 9 wide, which do not fit into 4 cells.
  EXPECT_THROW(MH::GuassianBlur(small, dest, 4, 4, 5), System::IndexOutOfRangeException);
  EXPECT_NO_THROW(MH::boxBlurT_4(small, dest, 4, 4, 1));
}

}  // namespace
