/*
 * Checks the points that wave paths are built from: the two ends, the middle points swinging to
 * alternating sides, and an optional curved start. Expected coordinates are written out by hand
 * for short paths, except where a random rule allows only a range to be checked. The last test
 * covers a rule value outside the known ones.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "lib/extras/waves/path_creator.h"

namespace Morvane::Library::Lerping {
namespace {

// Does no bounds check: first plus count must not exceed the number of points. For a five-point
// path, 1 and 3 select the middle points.
std::vector<float> MiddleXs(const std::vector<host::Vec3>& points, size_t first, size_t count) {
  std::vector<float> xs;
  for (size_t i = first; i < first + count; ++i) xs.push_back(points[i].x);
  return xs;
}

TEST(PathCreator, RegularPathAlternatesByTheRule) {
  const auto path = PathCreator::WavePathRegular({0, 0}, {0, 4}, 3, OscillationType::COSTANT, 1, false);
  ASSERT_EQ(path.size(), 5u);
  // Three middle points split the height of 4 into steps of 1, and each is moved sideways by 1,
  // right first and then left. The ends stay where they were given.
  const float expected[5][2] = {{0, 0}, {1, 1}, {-1, 2}, {1, 3}, {0, 4}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(path[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(path[i].y, expected[i][1]) << i;
    EXPECT_EQ(path[i].z, 0.0f);
  }
  struct Case {
    OscillationType type;
    std::vector<float> xs;
  };
  // Signs alternate while the size changes by a factor per point: LOG halves it, QUADRATIC doubles
  // it and CUBIC triples it.
  for (const Case& c : {Case{OscillationType::LOG, {1, -0.5f, 0.25f}}, Case{OscillationType::QUADRATIC, {1, -2, 4}},
                        Case{OscillationType::CUBIC, {1, -3, 9}}}) {
    EXPECT_EQ(MiddleXs(PathCreator::WavePathRegular({0, 0}, {0, 4}, 3, c.type, 1, false), 1, 3), c.xs);
  }
  const auto random = PathCreator::WavePathRegular({0, 0}, {0, 4}, 3, OscillationType::RANDOM, 1, false);
  EXPECT_FLOAT_EQ(random[1].x, 1);
  EXPECT_LE(std::abs(random[2].x), 0.5f + 1e-6f);  // within half of d around zero
}

TEST(PathCreator, CircleStartsAndEmptyMiddles) {
  const auto path =
      PathCreator::WavePathWithSymmetricCircleStart({0, 0}, {4, 4}, 1, OscillationType::COSTANT, 0.5f, false, 1);
  // The start dips to (1, -1) and returns at (2, 0), twice the radius away. The one middle point
  // sits halfway up from there to the end, at height 2, and its x of 1.5 is 0.5 left of the return
  // point.
  const float expected[5][2] = {{0, 0}, {1, -1}, {2, 0}, {1.5f, 2}, {4, 4}};
  ASSERT_EQ(path.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(path[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(path[i].y, expected[i][1]) << i;
  }
  EXPECT_EQ(PathCreator::WavePathRegular({0, 0}, {1, 1}, 0, OscillationType::COSTANT, 1, true).size(), 2u);
  const auto dip = PathCreator::WavePathWithAsymmetricCircleStart({0, 0}, {9, 9}, 0, OscillationType::COSTANT, 1, false, 3);
  ASSERT_EQ(dip.size(), 4u);
  EXPECT_FLOAT_EQ(dip[1].y, -3);  // always as deep as the radius
  EXPECT_GE(dip[1].x, 1);
  EXPECT_LE(dip[1].x, 3);
  EXPECT_FLOAT_EQ(dip[2].x, 2 * dip[1].x);
}

TEST(PathCreator, AnUnknownRuleFailsOnlyOnceAMiddlePointUsesIt) {
  // With no middle points the rule is never looked at, so the bad value passes; the first point
  // that needs it throws, with the number in the message.
  const auto bad = static_cast<OscillationType>(7);
  EXPECT_EQ(PathCreator::WavePathRegular({0, 0}, {1, 1}, 0, bad, 1, false).size(), 2u);
  try {
    PathCreator::WavePathRegular({0, 0}, {1, 1}, 1, bad, 1, false);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No Good OscillationType7");
  }
}

}  // namespace
}  // namespace Morvane::Library::Lerping
