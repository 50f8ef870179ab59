/*
 * Checks the shape helpers by drawing each on an empty record and comparing the resulting
 * world-space segments. Many cases fix the number and order of segments as well as their
 * positions, so a helper that draws the same outline in another order fails. Degenerate input is
 * covered too: zero sizes, a null array, a line shorter than one dash and an object without a
 * collider. A few tests read the Gizmos record directly, because colours and spheres matter there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "host/engine/engine.h"
#include "host/render/box_collider.h"
#include "host/debug/gizmos.h"
#include "host/render/gizmo_renderer.h"
#include "lib/utility/general/gizmos/gizmo_extensions.h"

namespace GX = Kovra::Debugx::GizmoExtensions;
using host::Gizmos;
using host::Vec3;

namespace {

using Segment = host::GizmoPass::Segment;

// Runs the drawing on a cleared record and returns its world-space segments.
template <class Draw>
std::vector<Segment> Drawn(Draw&& draw) {
  // The record is static and drawing appends to it, so leftovers would shift the indexes the tests
  // rely on.
  Gizmos::Clear();
  draw();
  return host::GizmoPass::Segments();
}

// Start and end are compared as given, so a segment drawn the other way round fails.
void ExpectSegment(const Segment& s, Vec3 a, Vec3 b) {
  EXPECT_NEAR(s.a.x, a.x, 1e-4f);
  EXPECT_NEAR(s.a.y, a.y, 1e-4f);
  EXPECT_NEAR(s.a.z, a.z, 1e-4f);
  EXPECT_NEAR(s.b.x, b.x, 1e-4f);
  EXPECT_NEAR(s.b.y, b.y, 1e-4f);
  EXPECT_NEAR(s.b.z, b.z, 1e-4f);
}

TEST(GizmoExtensions, PlacedTemplates) {
  // The size is read differently per shape: 2 puts the triangle's corners 2 away from the centre
  // along the axes, but the square's just 1 away, half its side.
  auto triangle = Drawn([] { GX::DrawTriangle({0, 0, 0}, host::Quat::Identity(), 2); });
  ASSERT_EQ(triangle.size(), 3u);
  ExpectSegment(triangle[0], {0, 0, 2}, {2, 0, -2});
  ExpectSegment(triangle[2], {-2, 0, -2}, {0, 0, 2});
  auto square = Drawn([] { GX::DrawSquare({0, 0, 0}, host::Quat::Identity(), 2); });
  ASSERT_EQ(square.size(), 4u);
  ExpectSegment(square[0], {1, 1, 0}, {1, -1, 0});
  ExpectSegment(square[3], {-1, 1, 0}, {1, 1, 0});
  // A size of 0 is not skipped: all four sides are still drawn, collapsed onto the centre.
  auto vanishing = Drawn([] { GX::DrawSquare({3, 4, 5}, host::Quat::Identity(), 0); });
  ASSERT_EQ(vanishing.size(), 4u);
  for (const auto& s : vanishing) ExpectSegment(s, {3, 4, 5}, {3, 4, 5});
  EXPECT_EQ(Drawn([] { GX::DrawArrow(host::Mat4::Identity()); }).size(), 7u);
  EXPECT_EQ(Drawn([] { GX::DrawBlock({0, 0, 0}, host::Quat::Identity(), 1); }).size(), 6u);
}

TEST(GizmoExtensions, BoundsEdgesInOrder) {
  // The second triple works as half extents, so x runs from -1 to 1 and z from -3 to 3.
  auto edges = Drawn([] { GX::DrawBounds({{0, 0, 0}, {1, 2, 3}}); });
  ASSERT_EQ(edges.size(), 12u);
  ExpectSegment(edges[0], {-1, 2, -3}, {1, 2, -3});
  // The set compares floats exactly, so a corner has to come out identical in each edge that
  // touches it for the count to be 8.
  std::set<std::tuple<float, float, float>> corners;
  for (const auto& e : edges) {
    corners.insert({e.a.x, e.a.y, e.a.z});
    corners.insert({e.b.x, e.b.y, e.b.z});
  }
  EXPECT_EQ(corners.size(), 8u);
}

TEST(GizmoExtensions, DashedLines) {
  // Dashes start every 2 + 1 = 3 units, at 0, 3 and 6. One starting at 9 would end at 11, past the
  // line, and is left out.
  auto dashes = Drawn([] { GX::DrawDashedLine({0, 0, 0}, {10, 0, 0}, 2, 1); });
  ASSERT_EQ(dashes.size(), 3u);
  ExpectSegment(dashes[0], {0, 0, 0}, {2, 0, 0});
  ExpectSegment(dashes[1], {3, 0, 0}, {5, 0, 0});
  ExpectSegment(dashes[2], {6, 0, 0}, {8, 0, 0});
  // A line shorter than one dash is drawn whole.
  auto shortLine = Drawn([] { GX::DrawDashedLine({0, 0, 0}, {1, 0, 0}, 2, 1); });
  ASSERT_EQ(shortLine.size(), 1u);
  ExpectSegment(shortLine[0], {0, 0, 0}, {1, 0, 0});
  // With a gap of 0, just the first dash is drawn, from 0 to 0.5.
  auto gapless = Drawn([] { GX::DrawDashedLine({0, 0, 0}, {1, 0, 0}, 0.5f, 0); });
  ASSERT_EQ(gapless.size(), 1u);
  ExpectSegment(gapless[0], {0, 0, 0}, {0.5f, 0, 0});
}

TEST(GizmoExtensions, WireSquaresAndCircles) {
  // The square lies in the XZ plane and uses half of x and z; the 5 for y has no effect.
  auto square = Drawn([] { GX::DrawWireSquare({0, 0, 0}, {2, 5, 4}); });
  ASSERT_EQ(square.size(), 4u);
  ExpectSegment(square[0], {-1, 0, -2}, {1, 0, -2});
  // The first two sides start at the same corner, so the sides do not form one continuous path.
  ExpectSegment(square[1], {-1, 0, -2}, {-1, 0, 2});
  ExpectSegment(square[2], {1, 0, 2}, {-1, 0, 2});
  auto octagon = Drawn([] { GX::DrawWireCircle({0, 0, 0}, 1); });
  ASSERT_EQ(octagon.size(), 8u);
  for (const auto& s : octagon) {
    EXPECT_NEAR(s.a.Magnitude(), 1.0f, 1e-5f);
    const float degrees = std::atan2(s.a.y, s.a.x) * 57.29578f;
    // std::remainder measures the signed distance to the nearest multiple of 45, so an angle a
    // hair below a multiple gives a tiny value, where fmod would give nearly 45.
    EXPECT_NEAR(std::remainder(degrees, 45.0f), 0.0f, 1e-3f);
  }
  // Unlike the square of size 0, a circle of radius 0 draws nothing.
  EXPECT_TRUE(Drawn([] { GX::DrawWireCircle({0, 0, 0}, 0); }).empty());
  EXPECT_EQ(Drawn([] { GX::DrawWireCircleXZ({0, 0, 0}, 1); }).size(), 24u);
}

TEST(GizmoExtensions, AxisLeavesTheColourRedAndCapsuleJoinsItsSpheres) {
  host::Engine engine;
  auto& object = engine.GetScene().CreateObject("axis");
  auto axis = Drawn([&] { GX::DrawAxis(object.GetTransform(), 2); });
  ASSERT_EQ(axis.size(), 3u);
  // The z axis is drawn first, in blue, and the last axis is red.
  EXPECT_EQ(axis[0].color, host::Color::Blue());
  ExpectSegment(axis[0], {0, 0, 0}, {0, 0, 2});
  EXPECT_EQ(axis[2].color, host::Color::Red());
  Gizmos::Clear();
  GX::DrawAxis(object.GetTransform(), 1);
  // The colour is not restored after drawing, so whoever draws next has to set their own.
  EXPECT_EQ(Gizmos::GetColor(), host::Color::Red());
  Gizmos::Clear();
  GX::DrawWireCapsule({0, 0, 0}, 1, {0, 5, 0}, 1);
  // A capsule is recorded as a sphere at each end and four side lines.
  ASSERT_EQ(Gizmos::Spheres().size(), 2u);
  EXPECT_EQ(Gizmos::Spheres()[1].center, (Vec3{0, 5, 0}));
  ASSERT_EQ(Gizmos::Lines().size(), 4u);
  // apos at the origin: the side lines collapse onto the axis between the centres.
  for (const auto& line : Gizmos::Lines()) {
    EXPECT_EQ(line.from, (Vec3{0, 0, 0}));
    EXPECT_EQ(line.to, (Vec3{0, 5, 0}));
  }
  // A null array counts as empty.
  EXPECT_TRUE(Drawn([] { GX::DrawLineArray(nullptr); }).empty());
}

TEST(GizmoExtensions, CircleArrayCountsFollowTheFloatSum) {
  host::Engine engine;
  auto& object = engine.GetScene().CreateObject("ring");
  object.AddComponent<host::BoxCollider>().SetSize({2, 2, 2});
  EXPECT_EQ(Drawn([&] { GX::DrawCircleArray(object.GetTransform(), 0.5f, 0, 4, true); }).size(), 5u * 7u);
  EXPECT_EQ(Drawn([&] { GX::DrawCircleArray(object.GetTransform(), 0.5f, 1, 10, false); }).size(), 10u * 6u);
  auto& bare = engine.GetScene().CreateObject("bare");
  // Without a BoxCollider on the object there is nothing to build the ring from, and no segment is
  // drawn.
  EXPECT_TRUE(Drawn([&] { GX::DrawCircleArray(bare.GetTransform(), 0.5f, 0, 4, true); }).empty());
}

// DrawMMRect takes any type with a suitable Corners(), so this stand-alone type needs no base
// class.
struct RotatedSquare {
  std::array<host::Vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
  const std::array<host::Vec2, 4>& Corners() const { return corners; }
};

TEST(GizmoExtensions, RotatedRectangleIsClosed) {
  RotatedSquare rect;
  auto sides = Drawn([&] { GX::DrawMMRect(rect); });
  ASSERT_EQ(sides.size(), 4u);
  // The fourth side leads from the last corner back to the first, at z = 0.
  ExpectSegment(sides[3], {-1, 1, 0}, {-1, -1, 0});
}

}  // namespace
