/*
 * Pins down how a path through waypoints is built, measured and sampled. Evaluate takes a curve
 * parameter that gives each segment an equal share, while PointAtDistance and PointAtFraction go
 * by length along the curve, so the two differ wherever segments differ in length. Paths built by
 * the constructor and by Rebuild must agree, since callers measure with one and walk along the
 * other.
 */
#include "host/tween/catmull_rom_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace host {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A winding piece like the ones the character walks: x swings while y climbs.
const std::vector<Vec3> kWinding{{0, 0, 0}, {1.5f, 3, 0}, {-1, 6, 0}, {0.5f, 9, 0}, {0, 12, 0}};

TEST(CatmullRomPathTest, PassesThroughItsWaypointsAndEndsExactly) {
  const CatmullRomPath path(kWinding);
  ASSERT_EQ(path.SegmentCount(), 4u);
  // With four segments, waypoint i lies at parameter i/4, however long the segments are: 0.25
  // gives the second waypoint and 0.5 the third.
  for (size_t i = 0; i < kWinding.size(); ++i) {
    ExpectNear(path.Evaluate(static_cast<float>(i) / 4.0f), kWinding[i]);
  }
  EXPECT_EQ(path.PointAtFraction(0).y, 0.0f);
  const Vec3 end = path.PointAtFraction(1);
  EXPECT_EQ(end.x, 0.0f);
  EXPECT_EQ(end.y, 12.0f);
}

// The waypoints are 4 and 6 apart on purpose. Fraction 0.7 must give y = 7, which is 0.7 of the
// length; going by equal shares per segment would land elsewhere, as the middle waypoint at y = 4
// sits at parameter 0.5.
TEST(CatmullRomPathTest, StraightLineIsMeasuredExactly) {
  const std::vector<Vec3> line{{0, 0, 0}, {0, 4, 0}, {0, 10, 0}};
  const CatmullRomPath path(line);
  EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
  ExpectNear(path.PointAtDistance(2.5f), {0, 2.5f, 0}, 1e-3f);
  ExpectNear(path.PointAtFraction(0.7f), {0, 7, 0}, 1e-3f);
}

TEST(CatmullRomPathTest, EqualDistancesAreEqualLengthsOfCurve) {
  const CatmullRomPath path(kWinding);
  const int steps = 240;
  const float step = path.Length() / steps;
  Vec3 previous = path.PointAtDistance(0);
  for (int i = 1; i <= steps; ++i) {
    const Vec3 point = path.PointAtDistance(step * static_cast<float>(i));
    // The straight distance between two samples is slightly shorter than the curve between them,
    // hence the 2% allowance; 240 steps keep that gap small.
    EXPECT_NEAR(Vec3::Distance(previous, point), step, step * 0.02f) << "step " << i;
    previous = point;
  }
}

TEST(CatmullRomPathTest, FinerSamplingMeasuresMoreOfTheCurve) {
  // Chords cut corners, so the length grows towards the true one as samples are added.
  const float coarse = CatmullRomPath(kWinding, false, 1).Length();
  const float standard = CatmullRomPath(kWinding, false, CatmullRomPath::kDefaultSamplesPerSegment).Length();
  const float fine = CatmullRomPath(kWinding, false, 200).Length();
  EXPECT_LT(coarse, standard);
  EXPECT_LT(standard, fine);
  EXPECT_NEAR(standard, fine, fine * 0.005f);
}

TEST(CatmullRomPathTest, CoincidentNeighboursAreMerged) {
  // A walk from where the character stands (the first waypoint) through the remaining
  // waypoints must be the curve the look-ups measure through all of them.
  const CatmullRomPath lookup(kWinding);
  CatmullRomPath walk;
  walk.Rebuild(kWinding[0], std::vector<Vec3>(kWinding.begin() + 1, kWinding.end()));
  // Here the start point is also the first of the listed points, so six points go in and five must
  // remain. Were the pair kept, the extra zero-length segment would also change the neighbours
  // that shape the curve.
  CatmullRomPath doubled;
  doubled.Rebuild(kWinding[0], kWinding);
  for (const CatmullRomPath* other : {&walk, &doubled}) {
    EXPECT_EQ(other->Points().size(), kWinding.size());
    EXPECT_EQ(other->Length(), lookup.Length());
    for (float f : {0.1f, 0.37f, 0.8f}) ExpectNear(other->PointAtFraction(f), lookup.PointAtFraction(f), 0);
  }
}

TEST(CatmullRomPathTest, ClosedPathComesBackToTheStart) {
  const std::vector<Vec3> square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  const CatmullRomPath open(square);
  const CatmullRomPath closed(square, true);
  // Four points make three segments when open; closing adds the fourth, from the last point back
  // to the first.
  EXPECT_EQ(closed.SegmentCount(), 4u);
  EXPECT_GT(closed.Length(), open.Length());
  ExpectNear(closed.PointAtFraction(1), square[0]);
  // A repeated first point at the end adds no segment of its own.
  std::vector<Vec3> repeated = square;
  repeated.push_back(square[0]);
  EXPECT_EQ(CatmullRomPath(repeated, true).Length(), closed.Length());
}

// An empty path answers with the zero vector and a single point with itself at any distance. On a
// real path, distances and fractions beyond the ends clamp to the nearest end, and NaN, which
// fails every ordered comparison, must still come out as the start.
TEST(CatmullRomPathTest, DegenerateAndOutOfRangeQueries) {
  const CatmullRomPath empty(std::vector<Vec3>{});
  EXPECT_EQ(empty.Length(), 0.0f);
  ExpectNear(empty.PointAtFraction(0.5f), Vec3::Zero());

  const CatmullRomPath single(std::vector<Vec3>{{3, 4, 5}});
  EXPECT_EQ(single.Length(), 0.0f);
  ExpectNear(single.PointAtDistance(2), {3, 4, 5});

  const CatmullRomPath path(kWinding);
  ExpectNear(path.PointAtDistance(-5), kWinding.front());
  ExpectNear(path.PointAtDistance(path.Length() + 5), kWinding.back());
  ExpectNear(path.PointAtDistance(std::numeric_limits<float>::quiet_NaN()), kWinding.front());
  ExpectNear(path.PointAtFraction(2), kWinding.back());
}

}  // namespace
}  // namespace host
