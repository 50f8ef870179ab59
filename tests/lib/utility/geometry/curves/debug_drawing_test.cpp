/*
 * Checks the debug drawing helpers by reading back the lines they queue in DebugDraw instead of
 * looking at a picture. That list is static and shared by the whole process, so the fixture clears
 * it around each test and the tests clear it between shapes. Assertions index into the list, which
 * makes the order in which a helper emits its lines part of what is tested.
 */
#include <gtest/gtest.h>

#include "host/debug/gizmos.h"
#include "host/engine/engine.h"
#include "host/scene/scene_object.h"
#include "lib/utility/geometry/curves/fast_bounds_2d.h"
#include "lib/utility/geometry/curves/util.h"

namespace {

namespace U = Kovra::Utils::G7782::Util;
using host::DebugDraw;
using host::Vec3;

// Clears on both sides of a test: before, so that indices start at 0, and after, so that no lines
// are left for other suites in the same process.
class DebugDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { DebugDraw::Clear(); }
  void TearDown() override { DebugDraw::Clear(); }
  const std::vector<DebugDraw::Line>& Lines() const { return DebugDraw::Lines(); }
};

TEST_F(DebugDrawingTest, CirclesAndCapsules) {
  U::DrawDebugCircle({1, 2, 3}, 2);
  ASSERT_EQ(Lines().size(), 32u);
  for (const auto& line : Lines()) {
    EXPECT_FALSE(line.depthTest);
    EXPECT_EQ(line.duration, 0);
    EXPECT_NEAR(Vec3::Distance(line.start, {1, 2, 3}), 2, 1e-5f);
  }
  // This has to be a copy: Lines() returns a reference to the shared list, which the next Clear
  // empties.
  const auto circle = Lines();
  DebugDraw::Clear();
  // A capsule whose ends coincide has no sides and must match the plain circle line for line.
  U::DrawDebugCapsule2D({1, 2, 3}, {1, 2, 3}, 2);
  ASSERT_EQ(Lines().size(), circle.size());
  EXPECT_EQ(Lines()[5].start, circle[5].start);
  DebugDraw::Clear();
  U::DrawDebugCapsule2D({0, 0, 0}, {4, 0, 0}, 1);
  ASSERT_EQ(Lines().size(), 32u);
  // The two side lines close the outline at y = ±1 along the segment.
  EXPECT_NEAR(std::fabs(Lines()[30].start.y), 1, 1e-5f);
  EXPECT_NEAR(Vec3::Distance(Lines()[30].start, Lines()[30].end), 4, 0.25f);
  DebugDraw::Clear();
  // Four segments start at the top, (0, 1, 0), which shows that the second radius is the one along
  // y.
  U::DrawDebugEllipse({0, 0, 0}, 2, 1, host::Color::Red(), 4);
  ASSERT_EQ(Lines().size(), 4u);
  EXPECT_EQ(Lines()[0].start, (Vec3{0, 1, 0}));
}

TEST_F(DebugDrawingTest, BoxesPointsAndTransforms) {
  Kovra::Utils::G7782::FastBounds2D b;
  b.SetMinMax(0, 0, 2, 1);
  U::DrawDebugBounds2D(b);
  ASSERT_EQ(Lines().size(), 4u);
  // The outline runs from the top left corner through the right side and back; the fifth entry
  // repeats the first so that the loop can compare each line's end as well.
  const Vec3 path[] = {{0, 1, 0}, {2, 1, 0}, {2, 0, 0}, {0, 0, 0}, {0, 1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Lines()[i].start, path[i]);
    EXPECT_EQ(Lines()[i].end, path[i + 1]);
  }
  DebugDraw::Clear();
  // The second vector acts as half sizes, so the top left corner is (0 - 1, 0 + 1), and the
  // outline is drawn at the centre's depth of 5.
  U::DrawDebugBounds2D(host::Bounds{{0, 0, 5}, {1, 1, 1}}, host::Color::Green());
  EXPECT_EQ(Lines()[0].start, (Vec3{-1, 1, 5}));
  DebugDraw::Clear();
  // The size is the arm's reach from the centre: 1 - 0.5 = 0.5 on x.
  U::DrawDebugPoint({1, 1, 1}, host::Color::Red(), 0.5f);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Lines()[0].start, (Vec3{0.5f, 1, 1}));

  host::Engine engine;
  DebugDraw::Clear();
  U::DrawDebugTransform(engine.GetScene().CreateObject("t").GetTransform(), 2);
  ASSERT_EQ(Lines().size(), 3u);
  EXPECT_EQ(Lines()[2].end, (Vec3{0, 0, 2}));
  EXPECT_TRUE(Lines()[2].color == host::Color::Blue());
}

TEST_F(DebugDrawingTest, ThreePointSplineAndContacts) {
  const Vec3 p0{0, 0, 0}, p1{1, 1, 0}, p2{2, 0, 0};
  EXPECT_EQ(U::GetSimpleSplinePoint(p0, p1, p2, 0), p0);
  EXPECT_EQ(U::GetSimpleSplinePoint(p0, p1, p2, 0.5f), p1);
  EXPECT_EQ(U::GetSimpleSplinePoint(p0, p1, p2, 1), p2);
  // A parameter beyond 1 is held at the end point.
  EXPECT_EQ(U::GetSimpleSplinePoint(p0, p1, p2, 2), p2);
  U::DrawDebug3PointSpline(p0, p1, p2, host::Color::White(), 4);
  ASSERT_EQ(Lines().size(), 4u);
  // With four segments the second one ends at t = 0.5, where the curve passes p1.
  EXPECT_EQ(Lines()[1].end, p1);
  DebugDraw::Clear();
  U::DrawDebug3PointSpline(p0, p1, p2, host::Color::White(), 0);
  EXPECT_TRUE(Lines().empty());

  U::DrawDebugContactPoint({{1, 0, 0}, {0, 1, 0}}, 0, 0);
  EXPECT_TRUE(Lines().empty());
  host::Collision collision{{{{1, 0, 0}, {0, 1, 0}}, {{2, 0, 0}, {0, 1, 0}}}};
  U::DrawDebugCollisionContacts(collision);
  // Three lines per contact, two contacts. The third line of each trio is the normal, from (1, 0,
  // 0) to (1, 0, 0) + (0, 1, 0).
  ASSERT_EQ(Lines().size(), 6u);
  EXPECT_TRUE(Lines()[2].color == host::Color::Yellow());
  EXPECT_EQ(Lines()[2].end, (Vec3{1, 1, 0}));
}

}  // namespace
