/*
 * Pins down the edge rules of rectangles, boxes, rays and planes, which differ from shape to
 * shape. A Rect excludes its far edges and does not overlap what it merely touches, while Bounds
 * counts its faces and touching as inside. The ray tests fix the distance reported through the out
 * parameter as well as the returned flag, including its value when the answer is no.
 */
#include <gtest/gtest.h>

#include "host/math/bounds.h"
#include "host/math/plane.h"
#include "host/math/ray.h"
#include "host/math/rect.h"
#include "tests/host/math/math_matchers.h"

namespace host {
namespace {

using test::Near;

// A Rect is stored as corner and size, so {1, 2, 4, 6} spans x 1 to 5 and y 2 to 8.
TEST(RectTest, CornersCentreAndMinMaxRect) {
  const Rect r{1, 2, 4, 6};
  EXPECT_EQ(r.XMax(), 5.0f);
  EXPECT_EQ(r.YMax(), 8.0f);
  EXPECT_EQ(r.Center(), (Vec2{3, 5}));
  EXPECT_EQ(r.Size(), (Vec2{4, 6}));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
  EXPECT_EQ(Rect::FromCenter({3, 5}, {4, 6}), r);
}

// The lower edges belong to the rectangle and the upper ones do not, so a point on the edge
// between two adjoining rectangles lies in just one of them.
TEST(RectTest, ContainsIsHalfOpen) {
  const Rect r{0, 0, 2, 2};
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_TRUE(r.Contains({1.999f, 1}));
  EXPECT_FALSE(r.Contains({2, 1}));
  EXPECT_FALSE(r.Contains({1, 2}));
  EXPECT_FALSE(r.Contains({-0.001f, 1}));
}

TEST(RectTest, OverlapsNeedsASharedAreaSoTouchingEdgesDoNot) {
  const Rect base{0, 0, 2, 2};
  const struct {
    Rect other;
    bool overlaps;
  } cases[] = {{{1, 1, 2, 2}, true},     {{2, 0, 2, 2}, false},  // touching on the right edge
               {{0, 2, 2, 2}, false},    {{2, 2, 1, 1}, false},  // touching on the top edge, at a corner
               {{1.999f, 0, 2, 2}, true}, {{0.5f, 0.5f, 1, 1}, true},  // inside
               {{-3, 0, 2, 2}, false},   {{-1, -1, 4, 4}, true}};      // apart, around
  for (const auto& c : cases) {
    EXPECT_EQ(base.Overlaps(c.other), c.overlaps) << c.other.x << ", " << c.other.y;
    EXPECT_EQ(c.other.Overlaps(base), c.overlaps) << "symmetric";
    // Intersection must give a rectangle exactly when Overlaps says yes, so touching edges give
    // none.
    EXPECT_EQ(Rect::Intersection(base, c.other).has_value(), c.overlaps);
  }
  // The second rectangle spans x 1 to 6 and y -1 to 1; cut to 0 to 2 both ways, that leaves x 1 to
  // 2 and y 0 to 1.
  EXPECT_EQ(Rect::Intersection(base, {1, -1, 5, 2}), (Rect{1, 0, 1, 1}));
}

TEST(BoundsTest, ContainsAndIntersectsCountFacesAndTouching) {
  // Bounds takes a centre and half sizes, so this box runs from -1 to 1 on each axis and has size
  // 2.
  const Bounds box{{0, 0, 0}, {1, 1, 1}};
  EXPECT_TRUE(box.Contains({1, 1, 1}));
  EXPECT_TRUE(box.Contains({-1, 0, 0.5f}));
  EXPECT_FALSE(box.Contains({1.0001f, 0, 0}));
  EXPECT_TRUE(box.Intersects({{2, 0, 0}, {1, 1, 1}}));    // shared face
  EXPECT_TRUE(box.Intersects({{2, 2, 2}, {1, 1, 1}}));    // shared corner
  EXPECT_FALSE(box.Intersects({{2.01f, 0, 0}, {1, 1, 1}}));
  EXPECT_EQ(box.Min(), (Vec3{-1, -1, -1}));
  EXPECT_EQ(box.Size(), (Vec3{2, 2, 2}));
}

TEST(BoundsTest, EncapsulateAndSetMinMax) {
  Bounds box = Bounds::FromMinMax({0, 0, 0}, {2, 2, 2});
  EXPECT_EQ(box.center, (Vec3{1, 1, 1}));
  // Only the side facing the point moves: the minimum x goes from 0 to -2 and the maximum stays at
  // 2.
  box.Encapsulate(Vec3{-2, 1, 1});
  EXPECT_EQ(box.Min(), (Vec3{-2, 0, 0}));
  EXPECT_EQ(box.Max(), (Vec3{2, 2, 2}));
  box.Encapsulate(Vec3{0, 1, 1});  // already inside: unchanged
  EXPECT_EQ(box.Max(), (Vec3{2, 2, 2}));

  Bounds a{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
  // Along x the union runs from -0.5 to 3.5, so the centre is 1.5 and the extent 2; y does not
  // grow.
  a.Encapsulate(Bounds{{3, 0, 0}, {0.5f, 0.5f, 0.5f}});
  EXPECT_FLOAT_EQ(a.center.x, 1.5f);
  EXPECT_FLOAT_EQ(a.extents.x, 2.0f);
  EXPECT_FLOAT_EQ(a.extents.y, 0.5f);
}

// The ray is treated as a whole line, so a box behind the origin still counts as a hit, with a
// negative distance. From z = 5 looking along +z, the line enters the box at z = -1, which is -6.
// Distances are in world units whatever the length of the given direction.
TEST(BoundsTest, IntersectRayReportsTheSignedEntryDistanceOfTheLine) {
  const Bounds box{{0, 0, 0}, {1, 1, 1}};
  const struct {
    const char* name;
    Ray ray;
    bool hit;
    float entry;
  } cases[] = {
      {"outside, pointing at it", Ray({0, 0, -5}, {0, 0, 1}), true, 4.0f},
      {"outside, unnormalised direction", Ray({0, 0, -5}, {0, 0, 7}), true, 4.0f},
      {"origin at the centre", Ray({0, 0, 0}, {0, 0, 1}), true, -1.0f},
      {"origin inside, off centre", Ray({0.5f, 0, 0}, {1, 0, 0}), true, -1.5f},
      {"box behind the origin", Ray({0, 0, 5}, {0, 0, 1}), true, -6.0f},
      {"diagonal", Ray({-3, -3, 0}, {1, 1, 0}), true, 2.0f * std::sqrt(2.0f)},
      {"grazing a face", Ray({1, -5, 0}, {0, 1, 0}), true, 4.0f},
      {"parallel, beside the box", Ray({2, -5, 0}, {0, 1, 0}), false, 0.0f},
      {"missing", Ray({0, 3, -5}, {0, 0.1f, 1}), false, 0.0f},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a miss has to write 0 itself.
    float t = 99.0f;
    EXPECT_EQ(box.IntersectRay(c.ray, t), c.hit) << c.name;
    EXPECT_NEAR(t, c.entry, 1e-5f) << c.name;
  }
}

TEST(RayTest, DirectionIsNormalisedAndGetPointUsesDistance) {
  // The direction has length 5 and becomes (0, 0.6, 0.8), so the point at distance 5 lies (0, 3,
  // 4) from the origin.
  Ray ray({1, 0, 0}, {0, 3, 4});
  EXPECT_EQ(ray.Direction(), (Vec3{0, 0.6f, 0.8f}));
  EXPECT_EQ(ray.GetPoint(5), (Vec3{1, 3, 4}));
  ray.SetDirection({0, 0, -9});
  EXPECT_EQ(ray.Direction(), Vec3::Back());
}

TEST(PlaneTest, SignedDistanceSidesAndRaycast) {
  // The arguments are a normal, which need not have unit length, and a point on the plane.
  const Plane floor(Vec3{0, 2, 0}, Vec3{0, 1, 0});  // y = 1, normal up
  EXPECT_EQ(floor.Normal(), Vec3::Up());
  EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({5, 4, 5}), 3.0f);
  EXPECT_TRUE(floor.GetSide({0, 2, 0}));
  EXPECT_FALSE(floor.SameSide({0, 2, 0}, {0, 0, 0}));
  EXPECT_EQ(floor.ClosestPointOnPlane({3, 7, 3}), (Vec3{3, 1, 3}));
  EXPECT_FLOAT_EQ(floor.Flipped().GetDistanceToPoint({5, 4, 5}), -3.0f);

  float enter = -1;
  EXPECT_TRUE(floor.Raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 4.0f);
  // The distance is written even when the result is false: a plane behind the origin gives a
  // negative one and a parallel ray gives 0.
  EXPECT_FALSE(floor.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));  // behind the origin
  EXPECT_FLOAT_EQ(enter, -4.0f);
  EXPECT_FALSE(floor.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));  // parallel
  EXPECT_EQ(enter, 0.0f);
}

TEST(PlaneTest, ThreePointsFaceTheSideOfTheirWinding) {
  // (b - a) x (c - a) for a, b, c going round clockwise when seen from above gives +y.
  const Plane p(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0});
  EXPECT_TRUE(Near(p.Normal(), Vec3::Up()));
  EXPECT_FLOAT_EQ(p.Distance(), 0.0f);
}

}  // namespace
}  // namespace host
