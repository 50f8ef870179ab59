/*
 * Checks planes and spheres, including where rays meet them, with the ray parameter as a signed
 * distance from the ray's origin. Shapes are small and axis-aligned, so the expected values can be
 * read off the coordinates. Some outputs are written even when the answer is false, and the tests
 * fix which values they then hold.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "lib/utility/geometry/shapes/lines.h"
#include "lib/utility/geometry/shapes/plane_sphere.h"
#include "lib/utility/geometry/shapes/triangle.h"

namespace {

using Kovra::Pemdra::MMPlane;
using Kovra::Pemdra::MMSphere;
using host::Vec3;

TEST(MMPlaneTest, PositionAndSides) {
  const MMPlane plane(Vec3{0, 5, 0}, Vec3{0, 1, 0});
  // The stored distance is minus the dot product of normal and position, so the origin, 5 below
  // this plane, lies at -5.
  EXPECT_FLOAT_EQ(plane.Distance(), -5);
  EXPECT_EQ(plane.Position(), (Vec3{0, 5, 0})) << "the plane's point nearest the origin";
  // A normal that is not unit length still gives a plane through the position.
  const MMPlane scaled(Vec3{0, 5, 0}, Vec3{0, 3, 0});
  EXPECT_FLOAT_EQ(scaled.GetDistanceToPoint({2, 5, 7}), 0);
  // A point on the plane is not on the positive side, which is why it shares a side with the
  // origin below.
  EXPECT_FALSE(plane.GetSide({1, 5, 1}));
  EXPECT_TRUE(plane.SameSide({1, 5, 1}, {0, 0, 0}));
  EXPECT_FALSE(plane.SameSide({1, 6, 1}, {0, 0, 0}));
  EXPECT_TRUE(plane.SameSide(Kovra::Pemdra::MMLine3D({0, 6, 0}, {0, 7, 0})));
  const MMPlane three({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  // The normal is (b - a) × (c - a) = (0, 0, 1) × (1, 0, 0); swapping two points would flip it.
  EXPECT_EQ(three.Normal(), (Vec3{0, 1, 0}));

  float enter = 9;
  EXPECT_FALSE(plane.Raycast(host::Ray({0, 0, 0}, {1, 0, 0}), enter));
  // A parallel ray overwrites the 9 with 0.
  EXPECT_EQ(enter, 0);
  EXPECT_TRUE(plane.Raycast(host::Ray({0, 0, 0}, {0, 1, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 5);
  EXPECT_FALSE(plane.Raycast(host::Ray({0, 0, 0}, {0, -1, 0}), enter));
  // A plane behind the ray is no hit, but the signed distance is still delivered.
  EXPECT_FLOAT_EQ(enter, -5);
}

TEST(MMSphereTest, RayDistances) {
  const MMSphere unit;
  // The whole line is tested, so hits behind the origin are negative: from z = 5 the surfaces at 1
  // and -1 give -4 and -6. A tangent ray gives the same distance twice.
  const struct {
    Vec3 origin, direction;
    bool hit;
    float first, second;
  } cases[] = {
      {{0, 0, -5}, {0, 0, 1}, true, 4, 6},
      {{0, 0, 0}, {0, 0, 1}, true, 1, -1},
      {{0, 0, 5}, {0, 0, 1}, true, -4, -6},
      {{0, 2, -5}, {0, 0, 1}, false, 0, 0},
      {{0, 1, -5}, {0, 0, 1}, true, 5, 5},
  };
  for (const auto& c : cases) {
    const auto d = unit.IntersectRayDistance(host::Ray(c.origin, c.direction));
    ASSERT_EQ(d.has_value(), c.hit) << c.origin.z;
    if (!c.hit) continue;
    EXPECT_FLOAT_EQ((*d)[0], c.first);
    EXPECT_FLOAT_EQ((*d)[1], c.second);
  }
  // The direction has length 2, yet the points still land on the surface.
  const auto points = unit.IntersectRayPositions(host::Ray({0, 0, -5}, {0, 0, 2}));
  ASSERT_TRUE(points.has_value());
  EXPECT_EQ((*points)[0], (Vec3{0, 0, -1}));
  EXPECT_EQ((*points)[1], (Vec3{0, 0, 1}));
  EXPECT_TRUE(MMSphere({1, 0, 0}, 2).ContainsPoint({3, 0, 0}));
  // The point need not lie on the sphere; only its direction from the centre counts.
  EXPECT_EQ(MMSphere({1, 0, 0}, 2).TangentPlaneNormalAt({1, 5, 0}), (Vec3{0, 1, 0}));
}

TEST(MMSphereTest, TriangleAndSurfaceDistance) {
  const MMSphere sphere({0.2f, 3, 0.2f}, 2);
  const Kovra::Pemdra::MMTriangle3D triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  Vec3 closest;
  EXPECT_FALSE(sphere.IntersectSphereTriangle(triangle, closest));
  EXPECT_EQ(closest, (Vec3{0.2f, 0, 0.2f})) << "written either way";
  EXPECT_TRUE(MMSphere({0.2f, 1, 0.2f}, 2).IntersectSphereTriangle(triangle, closest));
  const MMSphere unit;
  EXPECT_DOUBLE_EQ(unit.SurfaceDistanceBetween({0.3f, 0.4f}, {0.3f, 0.4f}), 0);
  EXPECT_NEAR(unit.SurfaceDistanceBetween({0, 0}, {3.1415927f, 0}), 3.14159265, 1e-6);
  // Distance follows the surface: a quarter turn at radius 2 is as long as a half turn at radius
  // 1.
  EXPECT_NEAR(MMSphere({}, 2).SurfaceDistanceBetween({0, 0}, {1.5707964f, 0}), 3.14159265, 1e-6);
}

}  // namespace
