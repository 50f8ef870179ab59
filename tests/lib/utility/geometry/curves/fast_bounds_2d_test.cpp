/*
 * Checks an axis-aligned 2D box stored as its edges x0, y0, x1 and y1: containment, conversion to
 * and from centre-and-size form, and the ways it can grow, move or be limited. The mutating
 * methods work in place, so later assertions in a test depend on earlier calls unless the box is
 * reassigned.
 */
#include <gtest/gtest.h>

#include "lib/utility/geometry/curves/fast_bounds_2d.h"

namespace {

using Kovra::Utils::G7782::FastBounds2D;

FastBounds2D Box(float x0, float y0, float x1, float y1) {
  FastBounds2D b;
  b.SetMinMax(x0, y0, x1, y1);
  return b;
}

TEST(FastBounds2DTest, ContainmentAndOverlapIncludeEdges) {
  // A default box is a point at the origin, and because edges count as inside, it still contains
  // that point.
  const FastBounds2D empty;
  EXPECT_TRUE(empty.Contains(0.0f, 0.0f));
  EXPECT_TRUE(empty.Intersects(Box(-1, -1, 1, 1)));
  const FastBounds2D b = Box(0, 0, 2, 1);
  EXPECT_TRUE(b.Contains(2.0f, 1.0f));
  EXPECT_FALSE(b.Contains(2.1f, 1.0f));
  EXPECT_TRUE(b.Intersects(Box(2, 1, 3, 3)));
  EXPECT_FALSE(b.Intersects(Box(2.1f, 0, 3, 3)));
  EXPECT_TRUE(b.Contains(Box(0, 0, 1, 1)));
  EXPECT_FALSE(b.Contains(Box(-1, 0, 1, 1)));
}

TEST(FastBounds2DTest, ConstructionAndConversion) {
  // The arguments are centre and full size, with z ignored: x0 = 1 - 2/2 = 0 and y1 = 2 + 4/2 = 4.
  const FastBounds2D fromCentre({1, 2, 9}, {2, 4, 9});
  EXPECT_FLOAT_EQ(fromCentre.x0, 0);
  EXPECT_FLOAT_EQ(fromCentre.y1, 4);
  const host::Bounds box = Box(0, 0, 2, 4).ToBounds();
  EXPECT_EQ(box.center, (host::Vec3{1, 2, 0}));
  // The flat box gets a depth of 1 around z = 0 when converted.
  EXPECT_EQ(box.Size(), (host::Vec3{2, 4, 1}));
  const FastBounds2D back(box);
  EXPECT_FLOAT_EQ(back.x1, 2);
  FastBounds2D moved = Box(0, 0, 2, 4);
  // Moving keeps the size: x0 = 10 - 2/2 = 9. The scaling that follows works about the new centre.
  moved.UpdateCentre(10, 10);
  EXPECT_FLOAT_EQ(moved.x0, 9);
  EXPECT_FLOAT_EQ(moved.h(), 4);
  moved.ApplyScale(0.5f);
  EXPECT_FLOAT_EQ(moved.w(), 1);
  EXPECT_EQ(moved.GetCentre(), (host::Vec3{10, 10, 0}));
}

TEST(FastBounds2DTest, Growth) {
  FastBounds2D b = Box(0, 0, 2, 2);
  // The sign picks the edge: -2 pushes x0 out, while +3 pushes y1 from 2 to 5.
  b.ExpandBy(-2, 3);
  EXPECT_FLOAT_EQ(b.x0, -2);
  EXPECT_FLOAT_EQ(b.y1, 5);
  b.ExpandBy(0, 0);
  EXPECT_FLOAT_EQ(b.x1, 2);
  b = Box(0, 0, 2, 2);
  // The box slides instead of growing. The other box sticks out on both sides here, and the right
  // edge wins: x1 = 5 with the width still 2.
  b.EncapsulateFixedSize(Box(-1, 0, 5, 1));
  EXPECT_FLOAT_EQ(b.x1, 5);
  EXPECT_FLOAT_EQ(b.w(), 2);
  b = Box(0, 0, 2, 2);
  b.EncapsulateFixedSize(Box(-1, 0, 1, 1));
  EXPECT_FLOAT_EQ(b.x0, -1);
  EXPECT_FLOAT_EQ(b.x1, 1);
  b.Encapsulate(5.0f, -3.0f);
  EXPECT_FLOAT_EQ(b.x1, 5);
  EXPECT_FLOAT_EQ(b.y0, -3);
  b.ClipTo(Box(0, 0, 3, 3));
  EXPECT_FLOAT_EQ(b.x0, 0);
  EXPECT_FLOAT_EQ(b.x1, 3);
  b = Box(-5, -5, 5, 5);
  // The first box is the least extent and the second the greatest, so -5 is pulled in to -3.
  b.ClampTo(Box(-1, -1, 1, 1), Box(-3, -3, 3, 3));
  EXPECT_FLOAT_EQ(b.x0, -3);
  EXPECT_FLOAT_EQ(b.y1, 3);
  // The nearest corner is (0, 2), so the squared distance is 3² + 4² = 25; any point inside gives
  // 0.
  EXPECT_FLOAT_EQ(Box(0, 0, 2, 2).GetSqDistanceToPoint({-3, 6}), 25);
  EXPECT_FLOAT_EQ(Box(0, 0, 2, 2).GetSqDistanceToPoint({1, 1}), 0);
}

}  // namespace
