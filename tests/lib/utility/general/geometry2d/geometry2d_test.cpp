/*
 * Checks two sets of plane and line helpers against results worked out by hand: crossings, closest
 * points, distances, side tests and limits on vectors. The cases lean towards the edges, such as
 * zero-length segments, parallel lines, tangents, empty lists and points beyond a segment's ends.
 * Both sets have a LineIntersection, and their answers for a crossing differ, so they are tested
 * separately. Results with rounding are compared within a tolerance, the rest exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lib/utility/general/geometry2d/geometry_extensions.h"
#include "lib/utility/general/geometry2d/vector2_extensions.h"

namespace V2 = Kovra::Extensions::Vector2Extensions;
namespace GX = Kovra::Extensions::GeometryExtensions;
using host::Vec2;
using host::Vec3;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(Vector2Extensions, SegmentIntersection) {
  Vec2 hit{-7, -7};
  // The lines are y = x - 2 and y = 3 - x, which meet at x = 2.5, y = 0.5.
  EXPECT_TRUE(V2::LineIntersection({2, 0}, {4, 2}, {1, 2}, {3, 0}, hit));
  ExpectNear(hit, {2.5f, 0.5f});
  EXPECT_TRUE(V2::LineIntersection({0, 0}, {1, 1}, {1, 1}, {2, 0}, hit));  // shared end point
  ExpectNear(hit, {1, 1});
  // A miss must leave the output alone, so it is preset to a point that no crossing here yields.
  // Parallel segments count as a miss even where they overlap.
  hit = {-7, -7};
  EXPECT_FALSE(V2::LineIntersection({0, 0}, {2, 0}, {1, 0}, {3, 0}, hit));  // collinear overlap
  EXPECT_FALSE(V2::LineIntersection({0, 0}, {1, 1}, {2, 0}, {3, 1}, hit));
  ExpectNear(hit, {-7, -7});
  // The first crossing again, laid out on x and z. The y of the output is not written and keeps
  // its 5.
  Vec3 onXZ{9, 5, 9};
  EXPECT_TRUE(V2::LineIntersectionXZ({2, 0, 0}, {4, 0, 2}, {1, 0, 2}, {3, 0, 0}, onXZ));
  EXPECT_FLOAT_EQ(onXZ.y, 5.0f);
  EXPECT_FLOAT_EQ(onXZ.x, 2.5f);
  EXPECT_FLOAT_EQ(onXZ.z, 0.5f);
}

TEST(Vector2Extensions, SideOfLine) {
  EXPECT_TRUE(V2::IsLeft(Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}));
  EXPECT_FALSE(V2::IsLeft(Vec2{0, 0}, Vec2{1, 0}, Vec2{0, -1}));
  // A point on the line itself is not left of it.
  EXPECT_FALSE(V2::IsLeft(Vec2{0, 0}, Vec2{1, 0}, Vec2{2, 0}));
  // x is ignored here; the y and z values repeat the layout of the first case.
  EXPECT_TRUE(V2::IsLeftYZ({5, 0, 0}, {6, 1, 0}, {7, 0, 1}));
}

TEST(Vector2Extensions, LineCircleMeetings) {
  Vec2 a, b;
  // The hit farther along the direction from start to end comes first.
  EXPECT_EQ(V2::FindLineCircleIntersections(0, 0, 1, {-2, 0}, {2, 0}, a, b), 2);
  ExpectNear(a, {1, 0});
  ExpectNear(b, {-1, 0});
  // A tangent fills the first output and sets the second to NaN, so callers must go by the
  // returned count before using either.
  EXPECT_EQ(V2::FindLineCircleIntersections(0, 0, 1, {-2, 1}, {2, 1}, a, b), 1);
  ExpectNear(a, {0, 1});
  EXPECT_TRUE(std::isnan(b.x));
  // A zero-length line has no direction and gives no hits, and both outputs are overwritten with
  // NaN.
  EXPECT_EQ(V2::FindLineCircleIntersections(0, 0, 1, {1, 1}, {1, 1}, a, b), 0);
  EXPECT_TRUE(std::isnan(a.x) && std::isnan(b.y));
  EXPECT_FALSE(V2::TestLineAgainstCircle({-2, 3}, {2, 3}, {0, 0}, 1));
  ExpectNear(V2::ClosestPointOnCircle({0, 5}, {0, 0}, 2), {0, 2});
}

TEST(Vector2Extensions, ClosestPointsAndDistances) {
  // The projection is clamped to the segment: -3 falls before the start, 9 past the end. A
  // zero-length segment yields its own point.
  ExpectNear(V2::ClosestPointOnLineToPoint({-3, 1}, {0, 0}, {4, 0}), {0, 0});
  ExpectNear(V2::ClosestPointOnLineToPoint({9, 1}, {0, 0}, {4, 0}), {4, 0});
  ExpectNear(V2::ClosestPointOnLineToPoint({9, 1}, {2, 2}, {2, 2}), {2, 2});
  Vec2 closest;
  EXPECT_FLOAT_EQ(V2::PointToLineDistance({2, 3}, {0, 0}, {4, 0}, closest), 3.0f);
  ExpectNear(closest, {2, 0});
  Vec2 aClose, bClose;
  // Both ends of the first segment are 1 away from the second; the start is tried first and wins.
  EXPECT_FLOAT_EQ(V2::LineToLineDistance({0, 0}, {2, 0}, {-1, 1}, {3, 1}, aClose, bClose), 1.0f);
  ExpectNear(aClose, {0, 0});
  ExpectNear(bClose, {0, 1});
  // Equal candidates keep the earlier one: aEnd against b comes before bStart against a.
  EXPECT_FLOAT_EQ(V2::LineToLineDistance({0, 0}, {2, 0}, {0.5f, 1}, {3, 1}, aClose, bClose), 1.0f);
  // aStart is about 1.118 from the other segment, so it loses to aEnd at 1.
  ExpectNear(aClose, {2, 0});
  ExpectNear(bClose, {2, 1});
  // Measured from the end points alone, the distance would be about 1.414, so a crossing needs its
  // own check.
  EXPECT_EQ(V2::LineToLineDistance({0, 0}, {2, 2}, {0, 2}, {2, 0}, aClose, bClose), 0.0f);
  ExpectNear(aClose, {1, 1});
}

TEST(Vector2Extensions, ListsAndLimits) {
  // An empty list gives the largest float on both axes, so callers must check for emptiness before
  // using the result as a point.
  EXPECT_EQ(V2::GetMin(std::vector<Vec2>{}), (Vec2{3.4028235e38f, 3.4028235e38f}));
  // The maximum is taken per axis, so (3, 5) need not be a point of the list.
  EXPECT_EQ(V2::GetMax(std::vector<Vec2>{{1, 5}, {3, -1}}), (Vec2{3, 5}));
  EXPECT_FLOAT_EQ(V2::CalculateTotalLength(std::vector<Vec2>{{0, 0}, {3, 4}, {3, 5}}), 6.0f);
  EXPECT_FLOAT_EQ(V2::CalculateTotalLength(std::vector<Vec2>{{0, 0}}), 0.0f);
  // (3, 4) has length 5 and is scaled by 1/5, which keeps its direction.
  ExpectNear(V2::Limit({3, 4}, 1), {0.6f, 0.8f});
  EXPECT_TRUE(V2::Approximately({1, 1}, {1.0000001f, 1}));
}

TEST(GeometryExtensions, ClosestPointsOnLines) {
  EXPECT_EQ(GX::ClosestPointOnLine(Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{3, 5, 0}), (Vec3{3, 0, 0}));
  EXPECT_EQ(GX::ClosestPointOnLine(Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{-2, 1, 0}), (Vec3{0, 0, 0}));
  EXPECT_EQ(GX::ClosestPointOnLine(Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{12, 1, 0}), (Vec3{10, 0, 0}));
  EXPECT_EQ(GX::ClosestPointOnLine(Vec2{1, 1}, Vec2{1, 1}, Vec2{5, 5}), (Vec2{1, 1}));
  // This overload is handed the unit direction and the length 4 along with the ends, and still
  // clamps to the segment.
  EXPECT_EQ(GX::ClosestPointOnLine(Vec2{0, 0}, Vec2{4, 0}, Vec2{1, 0}, 4.0f, Vec2{4, 3}), (Vec2{4, 0}));
  EXPECT_EQ(GX::ClosestPointOnLineUnbounded({0, 0, 0}, {10, 0, 0}, {12, 1, 0}), (Vec3{12, 0, 0}));
  // The result is a distance along the line, not a fraction: 12, not 1.2. It is not clamped and
  // goes negative before the start.
  EXPECT_FLOAT_EQ(GX::ClosestTOnLine({0, 0, 0}, {10, 0, 0}, {12, 1, 0}), 12.0f);
  EXPECT_FLOAT_EQ(GX::ClosestTOnLine({0, 0, 0}, {10, 0, 0}, {-2, 1, 0}), -2.0f);
}

TEST(GeometryExtensions, PointToSegmentDistance) {
  EXPECT_FLOAT_EQ(GX::PointLineDistance({0, 0}, {4, 0}, {2, 3}), 3.0f);
  // The closest point is the end (4, 0), so the distance is the root of 2² + 3² = 13.
  EXPECT_NEAR(GX::PointLineDistance({0, 0}, {4, 0}, {6, 3}), 3.60555f, 1e-4f);
  EXPECT_FLOAT_EQ(GX::PointLineDistance({1, 1}, {1, 1}, {4, 5}), 5.0f);
}

TEST(GeometryExtensions, BiasedIntersectionAndSigns) {
  Vec2 hit{-1, -1};
  EXPECT_TRUE(GX::LineIntersection({0, 0}, {4, 4}, {0, 4}, {4, 0}, hit));
  // The segments meet at (2, 2), and this version reports half a unit more on both axes here, so
  // its hit cannot stand in for the one from V2.
  ExpectNear(hit, {2.5f, 2.5f});
  hit = {-1, -1};
  EXPECT_FALSE(GX::LineIntersection({0, 0}, {1, 1}, {2, 0}, {3, 1}, hit));
  EXPECT_FALSE(GX::LineIntersection({0, 0}, {2, 0}, {1, 0}, {3, 0}, hit));
  ExpectNear(hit, {-1, -1});
  // Zero counts as having the same sign as a negative number.
  EXPECT_TRUE(GX::same_sign(0, -5));
  EXPECT_FALSE(GX::same_sign(-1, 2));
}

}  // namespace
