/*
 * Checks an ellipse given by centre, two axes, focal distance and semi-major axis, mostly through
 * one shared constant whose numbers come out whole. Queries take and return 2D points in the
 * ellipse's own space, with angles in degrees; separate calls convert to and from world space. The
 * outline test goes through the global debug line list, which has to be cleared around it.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "host/debug/gizmos.h"
#include "lib/utility/geometry/shapes/ellipse.h"

namespace {

using Kovra::Mathx::Ellipse;
using host::Vec2;
using host::Vec3;

void ExpectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
}

// The foci lie 3 from the centre and a = 5, so b = sqrt(25 - 9) = 4 and the eccentricity is 3 / 5
// = 0.6.
const Ellipse kEllipse({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 3, 5);

TEST(EllipseTest, ShapeFromFociAndSemiMajorAxis) {
  EXPECT_EQ(kEllipse.GetFocalPointOne(), (Vec3{-3, 0, 0}));
  EXPECT_EQ(kEllipse.GetFocalPointTwo(), (Vec3{3, 0, 0}));
  EXPECT_FLOAT_EQ(kEllipse.GetEccentricity(), 0.6f);
  EXPECT_FLOAT_EQ(kEllipse.GetSemiMinorAxis(), 4);
  EXPECT_TRUE(kEllipse.IsPointInside({5, 0}));
  // The vertex itself counts as inside; a step of 0.01 off it makes the distances to the foci sum
  // to just over 10.
  EXPECT_FALSE(kEllipse.IsPointInside({5, 0.01f}));
}

TEST(EllipseTest, PointsAndAngles) {
  ExpectNear(kEllipse.GetPointAtAngleFromCenter(0), {5, 0});
  ExpectNear(kEllipse.GetPointAtAngleFromCenter(90), {0, 4});
  ExpectNear(kEllipse.GetPointAtAngleFromFocalTwo(0), {5, 0});
  ExpectNear(kEllipse.GetPointAtAngleFromFocalOne(180), {-5, 0});
  // Every focal point lies on the ellipse: distances to the foci sum to 2a.
  const Vec2 p = kEllipse.GetPointAtAngleFromFocalOne(60);
  EXPECT_NEAR(Vec2::Distance(p, {-3, 0}) + Vec2::Distance(p, {3, 0}), 10, 1e-4f);
  // Angles are signed: straight down is -90, not 270.
  EXPECT_NEAR(kEllipse.GetAngleFromCenter({0, -4}), -90, 1e-4f);
  EXPECT_NEAR(kEllipse.GetAngleFromFocalTwo({5, 0}), 0, 1e-4f);
  EXPECT_NEAR(kEllipse.GetAngleFromFocalOne({-3, 2}), 90, 1e-4f);
}

TEST(EllipseTest, SnappingAndSpaces) {
  const Vec2 snapped = kEllipse.SnapPointToEllipse({3, 4});
  EXPECT_NEAR(snapped.x * snapped.x / 25 + snapped.y * snapped.y / 16, 1, 1e-5f);
  // The point moves along its line through the centre, so the ratio 3 / 4 is kept.
  EXPECT_NEAR(snapped.x / snapped.y, 0.75f, 1e-5f);
  const Vec2 opposite = kEllipse.SnapPointToEllipse({3, -4});
  ExpectNear(opposite, {-snapped.x, snapped.y});
  // On the x axis: the vertex on the point's side.
  ExpectNear(kEllipse.SnapPointToEllipse({2, 0}), {5, 0});
  ExpectNear(kEllipse.SnapPointToEllipse({-2, 0}), {-5, 0});
  // The centre has no side and is sent to the positive vertex.
  ExpectNear(kEllipse.SnapPointToEllipse({0, 0}), {5, 0});

  const Ellipse tilted({1, 2, 3}, {0, 0, 1}, {1, 0, 0}, 1, 2);
  const Vec3 world{1.5f, 2, 4};
  EXPECT_EQ(tilted.TransformToWorldSpace(tilted.TransformToLocalSpace(world)), world);
  const Ellipse longAxis({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, 1, 2);
  // The axis length acts as the unit: 4 along an axis of length 2 is 2 in local space.
  EXPECT_FLOAT_EQ(longAxis.TransformToLocalSpace({4, 0, 0}).x, 2);
}

TEST(EllipseTest, DebugOutline) {
  host::DebugDraw::Clear();
  kEllipse.DebugDraw(4, host::Color::Green());
  ASSERT_EQ(host::DebugDraw::Lines().size(), 4u);
  EXPECT_NEAR(host::DebugDraw::Lines()[0].start.x, 5, 1e-4f);
  EXPECT_NEAR(host::DebugDraw::Lines()[0].end.y, 4, 1e-4f);
  // The last segment ends at the starting vertex, so the outline closes.
  EXPECT_NEAR(host::DebugDraw::Lines()[3].end.x, 5, 1e-4f);
  host::DebugDraw::Clear();
  kEllipse.DebugDraw(0, host::Color::Green());
  EXPECT_TRUE(host::DebugDraw::Lines().empty());
}

}  // namespace
