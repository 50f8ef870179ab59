/*
 * Checks line, segment, plane, angle and grid helpers on coordinates simple enough to verify by
 * eye. Many of these functions return a success flag or a distance and write their points through
 * reference arguments. The tests reuse those variables from one call to the next, so each group of
 * expectations belongs to the call just above it, and new calls must not be slipped in between.
 * Several cases pin down what happens with parallel lines, segments without length, infinite
 * angles and the limits of int.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "lib/utility/geometry/math/line_helpers.h"

namespace {

namespace MH = Kovra::Mathx::G654653::MathHelper;
namespace MU = Kovra::Mathx::MathUtil;
namespace Geo = Kovra::Mathx::Geometry;
using host::Vec2;
using host::Vec3;

TEST(LineHelpersTest, ClosestPointsOnTwoSegments) {
  // Each line is passed as a point and a direction, not as two end points. The second one here
  // runs from (1, −1, 1) to (1, 1, 1).
  Vec3 a, b;
  ASSERT_TRUE(MH::ClosestPointsOnTwoLines(a, b, {0, 0, 0}, {2, 0, 0}, {1, -1, 1}, {0, 2, 0}));
  EXPECT_EQ(a, (Vec3{1, 0, 0}));
  EXPECT_EQ(b, (Vec3{1, 0, 1}));
  // Each parameter is clamped to its own segment.
  ASSERT_TRUE(MH::ClosestPointsOnTwoLines(a, b, {0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {0, 2, 0}));
  EXPECT_EQ(a, (Vec3{1, 0, 0}));
  EXPECT_EQ(b, (Vec3{3, 0, 0}));
  // Values other than zero beforehand prove that the parallel case resets both results.
  a = b = {9, 9, 9};
  EXPECT_FALSE(MH::ClosestPointsOnTwoLines(a, b, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}));
  EXPECT_EQ(a, Vec3::Zero());
  EXPECT_EQ(b, Vec3::Zero());
}

TEST(LineHelpersTest, SegmentSidesAndProjections) {
  const Vec3 p1{0, 0, 0}, p2{4, 0, 0};
  // 1 means before the start, 2 beyond the end and 0 between them; the start point itself counts
  // as 1.
  EXPECT_EQ(MH::PointOnWhichSideOfLineSegment(p1, p2, {-1, 0, 0}), 1);
  EXPECT_EQ(MH::PointOnWhichSideOfLineSegment(p1, p2, {0, 0, 0}), 1);
  EXPECT_EQ(MH::PointOnWhichSideOfLineSegment(p1, p2, {2, 0, 0}), 0);
  EXPECT_EQ(MH::PointOnWhichSideOfLineSegment(p1, p2, {5, 0, 0}), 2);
  EXPECT_EQ(MH::ProjectPointOnLineSegment(p1, p2, {9, 3, 0}), p2);
  EXPECT_EQ(MH::ProjectPointOnLineSegment(p1, p2, {0, 3, 0}), p1);
  EXPECT_EQ(MH::ProjectPointOnLineSegment(p1, p2, {1, 3, 2}), (Vec3{1, 0, 0}));
  // The plane satisfies normal · p + distance = 0, so −2 with an upward normal is the plane y = 2.
  EXPECT_EQ(MH::ClosestPointOnPlane({1, 5, 1}, host::Plane({0, 1, 0}, -2.0f)), (Vec3{1, 2, 1}));
  EXPECT_FLOAT_EQ(MH::DistanceToRay({0, 3, 0}, host::Ray({-5, 0, 0}, {1, 0, 0})), 3);
  EXPECT_EQ(MH::ClosestPointOnLine(host::Ray({0, 0, 0}, {1, 0, 0}), {5, -1, 1}, {5, 1, 1}), (Vec3{5, 0, 0}));
  EXPECT_EQ(MH::VectorInDirection({3, 4, 0}, {1, 0, 0}), (Vec3{3, 0, 0}));
}

TEST(LineHelpersTest, GridRoundingHalvesToEven) {
  const struct {
    float value, grid, want;
  } cases[] = {{0.25f, 0.5f, 0.0f}, {0.75f, 0.5f, 1.0f}, {2.5f, 1, 2}, {3.5f, 1, 4}, {-2.5f, 1, -2}, {1.3f, 0.5f, 1.5f}};
  // The value is rounded in units of the grid: 0.25 / 0.5 = 0.5 goes to the even 0, while 0.75 /
  // 0.5 = 1.5 goes to 2, which is 1.0.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(MH::RoundFloat(c.value, c.grid), c.want) << c.value;
  EXPECT_EQ(MH::RoundVector3({2.5f, 3.5f, -0.4f}), (Vec3{2, 4, 0}));
  EXPECT_EQ(MH::RoundVector2(Vec3{2.5f, 3.5f, 9}), (Vec2{2, 4}));
  EXPECT_EQ(MH::RoundVector2(Vec2{0.3f, 0.8f}, 0.5f), (Vec2{0.5f, 1}));
}

TEST(LineHelpersTest, WrapsAndAngles) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // This wrap is not a modulo: anything below zero becomes range − 1 and anything from range up
  // becomes 0, so 9 in 4 gives 0 and not 1.
  const struct {
    int i, range, want;
  } wraps[] = {{-5, 4, 3},      {4, 4, 0},           {9, 4, 0},          {2, 4, 2},
               {kMin, 4, 3},    {kMax, kMax, 0},     {-1, kMax, kMax - 1},
               // The most negative range has no range − 1: it gives itself.
               {-1, kMin, kMin}, {kMin, kMin + 1, kMin}};
  for (const auto& w : wraps) EXPECT_EQ(MH::Wrap(w.i, w.range), w.want) << w.i << " in " << w.range;
  // The float form jumps to range − 1 as well, giving 3 where a modulo would give 3.5.
  EXPECT_FLOAT_EQ(MH::Wrap(-0.5f, 4.0f), 3.0f);
  const struct {
    float got, want;
  } angles[] = {{MH::WrapAngle(180), 180},
                {MH::WrapAngle(-180), 180},
                {MH::WrapAngle(540), 180},
                {MH::WrapAngle(-190), 170},
                {Geo::NormaliseAngleDegrees(-360), 0},
                {Geo::NormaliseAngleDegrees(720), 0},
                {Geo::NormaliseAngleDegrees(-90), 270},
                {Geo::NormaliseAngleRadians(-1.0f), 6.2831855f - 1.0f},
                {MH::InverseLerpNoClamp(0, 10, 15), 1.5f},
                {MH::InverseLerpNoClamp(10, 0, 2.5f), 0.75f}};
  // WrapAngle keeps +180 and turns −180 into it, whereas the Normalise functions start at 0 and
  // send a full turn back to 0.
  for (const auto& a : angles) EXPECT_NEAR(a.got, a.want, 1e-4f);
  // A loop of whole turns never ends on an infinity.
  EXPECT_TRUE(std::isnan(Geo::NormaliseAngleDegrees(-std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(MH::WrapAngle(std::numeric_limits<float>::infinity())));
  // Floats of this size are 256 apart, so turns of 360 cannot be added exactly; the check asks
  // only for a result within one turn of zero.
  EXPECT_NEAR(Geo::NormaliseAngleDegrees(-3.6e9f), 0.0f, 360.0f);
}

TEST(LineHelpersTest, PlaneAndGridTests) {
  EXPECT_TRUE(MH::PlaneEqualsLooser(host::Plane({0, 1, 0}, 1.0f), host::Plane({0, 1, 0}, 1.0005f)));
  EXPECT_FALSE(MH::PlaneEqualsLooser(host::Plane({0, 1, 0}, 1.0f), host::Plane({0, 1, 0}, 1.002f)));
  EXPECT_TRUE(MH::IsVectorInteger({1, -2, 3}));
  EXPECT_FALSE(MH::IsVectorInteger({1, 2.5f, 3}));
  // A zero in the second argument leaves that axis out, so the 0.3 in y matters only in the next
  // check.
  EXPECT_TRUE(MH::IsVectorOnGrid({1, 0.3f, 2}, {1, 0, 1}, 1));
  EXPECT_FALSE(MH::IsVectorOnGrid({1, 0.3f, 2}, {1, 1, 1}, 1));
  EXPECT_EQ(MH::VectorAbs({-1, 2, -3}), (Vec3{1, 2, 3}));
}

TEST(MathUtilTest, SegmentIntersection) {
  bool lines = false, segments = false;
  Vec2 hit, c1, c2;
  MU::FindIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, lines, segments, hit, c1, c2);
  EXPECT_TRUE(lines);
  EXPECT_TRUE(segments);
  EXPECT_EQ(hit, (Vec2{1, 1}));
  // The lines cross beyond the second segment: the close points are clamped to each.
  MU::FindIntersection({0, 0}, {1, 0}, {3, -1}, {3, 1}, lines, segments, hit, c1, c2);
  EXPECT_TRUE(lines);
  EXPECT_FALSE(segments);
  EXPECT_EQ(hit, (Vec2{3, 0}));
  EXPECT_EQ(c1, (Vec2{1, 0}));
  EXPECT_EQ(c2, (Vec2{3, 0}));
  // Parallel lines have no crossing.
  MU::FindIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}, lines, segments, hit, c1, c2);
  EXPECT_FALSE(lines);
  EXPECT_FALSE(segments);
  // Whole lines are meant, not segments: these two meet at (−1, 0), outside both pairs of points.
  EXPECT_TRUE(MU::DoLinesIntersect({0, 0}, {1, 0}, {0, 1}, {1, 2}));
  EXPECT_FALSE(MU::DoLinesIntersect({0, 0}, {1, 0}, {0, 1}, {1, 1}));
  EXPECT_FLOAT_EQ(MU::CrossProduct({0, 0}, {1, 0}, {0, 1}), 1);
  // Halfway from 0 to 10 gives halfway from 1 to 3.
  EXPECT_FLOAT_EQ(MU::LinearProportion(5, 0, 1, 10, 3), 2);
}

TEST(MathUtilTest, SegmentDistances) {
  Vec2 closest;
  // A segment without length is treated as a point, so no division by its zero length may spoil
  // the result.
  EXPECT_FLOAT_EQ(MU::FindDistanceToSegment({3, 4}, {0, 0}, {0, 0}, closest), 5);
  EXPECT_EQ(closest, (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(MU::FindDistanceToSegment({1, 2}, {0, 0}, {4, 0}, closest), 2);
  EXPECT_EQ(closest, (Vec2{1, 0}));
  EXPECT_FLOAT_EQ(MU::FindDistanceToSegment({6, 0}, {0, 0}, {4, 0}, closest), 2);

  Vec2 a, b;
  EXPECT_FLOAT_EQ(MU::FindDistanceBetweenSegments({0, 0}, {2, 2}, {0, 2}, {2, 0}, a, b), 0);
  EXPECT_EQ(a, (Vec2{1, 1}));
  EXPECT_EQ(b, (Vec2{1, 1}));
  // The segments do not touch; the nearest pair is an end of the first and an inner point of the
  // second.
  EXPECT_FLOAT_EQ(MU::FindDistanceBetweenSegments({0, 0}, {1, 0}, {2, -1}, {2, 1}, a, b), 1);
  EXPECT_EQ(a, (Vec2{1, 0}));
  EXPECT_EQ(b, (Vec2{2, 0}));
}

TEST(GeometryTest, RayPlaneIntersection) {
  Vec3 hit;
  // A zero normal means the horizontal plane through the point.
  ASSERT_TRUE(Geo::IntersectRayWithPlane(hit, host::Ray({1, 5, 1}, {0, -1, 0}), {0, 2, 0}, {0, 0, 0}));
  EXPECT_EQ(hit, (Vec3{1, 2, 1}));
  // The line test also finds planes behind the origin.
  ASSERT_TRUE(Geo::IntersectRayWithPlane(hit, host::Ray({0, 5, 0}, {0, 1, 0}), {0, 2, 0}, {0, 1, 0}));
  EXPECT_EQ(hit, (Vec3{0, 2, 0}));
  EXPECT_FALSE(Geo::IntersectRayWithPlane(hit, host::Ray({0, 5, 0}, {1, 0, 0}), {0, 2, 0}, {0, 1, 0}));
  // A miss also overwrites the hit left by the previous call with zero.
  EXPECT_EQ(hit, Vec3::Zero());
  // The direction is random, so only what holds for each draw is checked: unit length and no
  // height.
  for (int i = 0; i < 20; ++i) {
    const Vec3 v = Geo::RandomOnXZCircle();
    EXPECT_NEAR(v.Magnitude(), 1.0f, 1e-5f);
    EXPECT_EQ(v.y, 0.0f);
  }
}

}  // namespace
