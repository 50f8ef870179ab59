/*
 * Checks a 3D triangle's cached values, nearest points, containment, circumcircle, crossings, text
 * and drawing. The centroid and normal are computed on construction, but a plain Set leaves them
 * as they were. Edge lines are built only on request, and the crossing tests depend on them. The
 * last test changes the process-wide locale and the global gizmo list, so it puts the first back
 * and empties the second.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "host/debug/gizmos.h"
#include "host/errors/exceptions.h"
#include "lib/utility/geometry/shapes/triangle.h"

namespace {

using Kovra::Pemdra::MMLine3D;
using Kovra::Pemdra::MMTriangle3D;
using host::Vec3;

// A right triangle in the z = 0 plane with legs of 1, shared by several tests.
const Vec3 A{0, 0, 0}, B{0, 1, 0}, C{1, 0, 0};

TEST(MMTriangle3DTest, CachesAndWinding) {
  MMTriangle3D t(A, B, C);
  EXPECT_EQ(t.centroid, (Vec3{1.0f / 3, 1.0f / 3, 0}));
  // (a − c) × (a − b) = (−1, 0, 0) × (0, −1, 0).
  EXPECT_EQ(t.normal, (Vec3{0, 0, 1}));
  // No edges are stored unless the fourth constructor argument asks for them.
  EXPECT_TRUE(t.lines.empty());
  t.Set({5, 5, 5}, B, C);
  EXPECT_EQ(t.centroid, (Vec3{1.0f / 3, 1.0f / 3, 0})) << "caches stay until recomputed";
  t.Set(A, B, C);
  t.FlipVertexOrder();
  // Flipping exchanges a and c and, unlike Set, brings the normal up to date.
  EXPECT_EQ(t.normal, (Vec3{0, 0, -1}));
  EXPECT_EQ(t.a, C);
  const MMTriangle3D u(A, B, C);
  // The vertices come out from c to a, the reverse of the order they were given in.
  EXPECT_EQ(u.GetVertexArray(), (std::vector<Vec3>{C, B, A}));
  std::vector<Vec3> normals(5);
  u.GetNormalArray(normals, 2);
  // Three copies of the normal go in from index 2, filling 2, 3 and 4. Starting at 3 would need
  // index 5 of a vector of five.
  EXPECT_EQ(normals[4], u.normal);
  EXPECT_THROW(u.GetNormalArray(normals, 3), System::IndexOutOfRangeException);
  const MMTriangle3D eq = MMTriangle3D::CreateEquilateral({0, 0, 0}, 2);
  // The size argument is the distance from the centre to the first corner, not the side length.
  EXPECT_EQ(eq.a, (Vec3{0, 0, 2}));
  EXPECT_NEAR(Vec3::Distance(eq.a, eq.b), Vec3::Distance(eq.b, eq.c), 1e-5f);
}

TEST(MMTriangle3DTest, ClosestPoints) {
  // The right angle is at the origin and the long edge runs from (0, 0, 2) to (2, 0, 0), so (2, 0,
  // 2) falls on its middle, (1, 0, 1).
  const MMTriangle3D t({0, 0, 0}, {0, 0, 2}, {2, 0, 0});
  const struct {
    Vec3 p, want;
  } surface[] = {
      {{0.5f, 3, 0.5f}, {0.5f, 0, 0.5f}},  // above the face: its projection
      {{-1, 0, -1}, {0, 0, 0}},            // beyond a corner
      {{3, 0, -1}, {2, 0, 0}},
      {{-1, 0, 1}, {0, 0, 1}},             // beyond an edge
      {{2, 0, 2}, {1, 0, 1}},
  };
  for (const auto& c : surface) EXPECT_EQ(t.ClosestPointOnSurface(c.p), c.want) << c.p.x << "," << c.p.z;
  EXPECT_EQ(t.a, (Vec3{0, 0, 0}));
  // The centroid gets the foot on the nearest edge (the long one, b→c), not itself.
  EXPECT_EQ(t.GetClosestPointTo(t.centroid), (Vec3{1, 0, 1}));
}

TEST(MMTriangle3DTest, ContainmentAndBarycentric) {
  const MMTriangle3D t(A, B, C);
  EXPECT_TRUE(t.ContainsPoint(A));
  EXPECT_TRUE(t.ContainsPoint(t.centroid));
  // The weights of B and C would sum to 1.2, so the point lies beyond the long edge.
  EXPECT_FALSE(t.ContainsPoint({0.6f, 0.6f, 0}));
  // A triangle with no area contains nothing, not even its own corner.
  EXPECT_FALSE(MMTriangle3D(A, A, A).ContainsPoint(A));
  // The three components are the weights of a, b and c, in that order.
  EXPECT_EQ(t.ToBarycentric(A), (Vec3{1, 0, 0}));
  EXPECT_EQ(t.ToBarycentric(B), (Vec3{0, 1, 0}));
  EXPECT_EQ(t.ToBarycentric(C), (Vec3{0, 0, 1}));
  EXPECT_EQ(t.FromBarycentric(t.ToBarycentric({0.2f, 0.3f, 0})), (Vec3{0.2f, 0.3f, 0}));
  EXPECT_TRUE(t.SharesVertexWith(t));
  EXPECT_TRUE(t.SharesVertexWith(MMTriangle3D(B, C, {1, 1, 0})));
  EXPECT_FALSE(t.SharesVertexWith(MMTriangle3D({5, 5, 5}, {6, 5, 5}, {5, 6, 5})));
}

TEST(MMTriangle3DTest, CircumCircle) {
  MMTriangle3D t({0, 0, 0}, {2, 0, 0}, {0, 2, 0});
  // For a right triangle the circle is centred on the middle of the long edge, here (1, 1, 0). (2,
  // 2, 0) is exactly one radius away and counts as inside. The call also stores centre and radius
  // in the triangle.
  EXPECT_TRUE(t.CircumCircle({2, 2, 0}));
  EXPECT_EQ(t.circumcenter, (Vec3{1, 1, 0}));
  EXPECT_FLOAT_EQ(t.radius, std::sqrt(2.0f));
  EXPECT_FALSE(t.CircumCircle({3, 3, 0}));
  // Starting values that neither refused call below may change.
  Vec3 circle{7, 7, 7};
  float radius = 7;
  EXPECT_FALSE(MMTriangle3D::CircumCircle(0, 0, 0, 0, 1, 0, 2, 0, circle, radius)) << "horizontal";
  // Collinear on a slant: no circle, nothing written (no infinities).
  EXPECT_FALSE(MMTriangle3D::CircumCircle(0, 0, 0, 0, 1, 1, 2, 2, circle, radius));
  EXPECT_EQ(circle, (Vec3{7, 7, 7}));
  EXPECT_EQ(radius, 7);
}

TEST(MMTriangle3DTest, LineAndTriangleCrossings) {
  MMTriangle3D t({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, true);
  ASSERT_EQ(t.lines.size(), 3u);
  EXPECT_TRUE(t.IntersectsLine(MMLine3D({1, -1, 0}, {1, 1, 0}), true));
  EXPECT_FALSE(t.IntersectsLine(MMLine3D({5, -1, 0}, {5, 1, 0}), true));
  // Through a corner: only with end points.
  EXPECT_TRUE(t.IntersectsLine(MMLine3D({-1, 0, 0}, {1, 0, 0}), true));
  EXPECT_FALSE(t.IntersectsLine(MMLine3D({0, -1, 0}, {0, 1, 0}), false));
  MMTriangle3D other({1, -1, 0}, {1, 1, 0}, {3, -1, 0}, true);
  // The edge of the other triangle at x = 1 crosses this one's bottom edge at (1, 0, 0).
  EXPECT_TRUE(t.IntersectsTriangle(other, true));
  MMTriangle3D bare({1, -1, 0}, {1, 1, 0}, {3, -1, 0});
  // Without stored edges the call throws, so that a missing setup is not taken for a miss.
  EXPECT_THROW(bare.IntersectsLine(MMLine3D({0, 0, 0}, {1, 1, 0}), true), System::InvalidOperationException);
}

TEST(MMTriangle3DTest, TextAndGizmos) {
  MMTriangle3D t({0, 0, 0}, {1.5f, 0, 0}, {0, 2, 0});
  // Kept so that the tests that follow do not inherit the German number format.
  const icu::Locale previous = icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale("en_US"), status);
  EXPECT_EQ(t.toStringBetter(), "MMTriangle3D: (0,0,0),(1.5,0,0),(0,2,0)");
  EXPECT_EQ(t.toString(), "MMTriangle3D: (0, 0, 0),(1.5, 0, 0),(0, 2, 0)");
  // The vector text of the general helpers: seven significant digits at most, the
  // current locale's decimal separator.
  EXPECT_EQ(MMTriangle3D({1.0f / 3, 0, 0}, {1e20f, 0, 0}, {0, 0, 1}).toStringBetter(),
            "MMTriangle3D: (0.3333333,0,0),(1e+20,0,0),(0,0,1)");
  icu::Locale::setDefault(icu::Locale("de_DE"), status);
  // The decimal comma looks just like the separator, so 1.5 reads as two numbers here.
  EXPECT_EQ(t.toStringBetter(), "MMTriangle3D: (0,0,0),(1,5,0,0),(0,2,0)");
  icu::Locale::setDefault(previous, status);
  host::Gizmos::Clear();
  t.OnDrawGizmos();
  EXPECT_EQ(host::Gizmos::Lines().size(), 3u + 3u + 1u + 8u);
  host::Gizmos::Clear();
}

}  // namespace
