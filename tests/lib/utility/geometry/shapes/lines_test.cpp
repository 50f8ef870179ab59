/*
 * Checks 2D and 3D segments for cached values, nearest points and intersections, then the
 * component that draws a polyline through transforms. Both segment types keep derived values that
 * a write to an end point must discard. On a miss the 2D intersection leaves its output alone,
 * while the 3D one sets it to zero. The drawing tests read a global gizmo list, so they clear it
 * before drawing and again at the end.
 */
#include <vector>

#include <gtest/gtest.h>

#include "host/debug/gizmos.h"
#include "host/engine/engine.h"
#include "host/scene/scene_object.h"
#include "lib/utility/geometry/shapes/lines.h"

namespace {

using Kovra::Pemdra::MMLine2D;
using Kovra::Pemdra::MMLine3D;
using host::Vec2;
using host::Vec3;

TEST(MMLine2DTest, CacheSidesAndDistances) {
  MMLine2D line({0, 0}, {2, 0});
  // The normal is the unit direction turned clockwise: (1, 0) becomes (0, -1). Reading it here
  // also fills the cache that the write below has to clear.
  EXPECT_EQ(line.Normal(), (Vec2{0, -1}));
  EXPECT_EQ(line.Center(), (Vec2{1, 0}));
  line.SetB({0, 2});
  EXPECT_EQ(line.Normal(), (Vec2{1, 0})) << "a write clears the cache";
  const MMLine2D point({1, 1}, {1, 1});
  // A segment of no length has no direction; it yields zero instead of dividing by its length.
  EXPECT_EQ(point.Normal(), Vec2::Zero());
  EXPECT_EQ(point.Center(), (Vec2{1, 1}));
  Vec2 closest;
  // Distance falls back to the single point: (4, 5) is offset by (3, 4), which gives 5.
  EXPECT_FLOAT_EQ(point.LineToPointDistance({4, 5}, closest), 5);
  EXPECT_EQ(closest, (Vec2{1, 1}));
  EXPECT_FLOAT_EQ(point.LineToPointDistance({4, 5}), 5);

  const MMLine2D x({0, 0}, {4, 0});
  EXPECT_FLOAT_EQ(x.LineToPointDistance({2, 3}), 3);
  // Past the end, the distance is to the end point (4, 0), offset (3, 4), and not the 4 to the
  // infinite line.
  EXPECT_FLOAT_EQ(x.LineToPointDistance({7, 4}), 5);
  EXPECT_FLOAT_EQ(x.LineToPointDistance({-3, 4}, closest), 5);
  EXPECT_EQ(closest, (Vec2{0, 0}));
  EXPECT_TRUE(x.IsLeft({1, 1}));
  EXPECT_FALSE(x.IsLeft({1, 0}));
  // A point on the line is not left, so it is grouped with the right side.
  EXPECT_TRUE(x.SameSide({1, 0}, {1, -1}));
  EXPECT_FALSE(x.SameSide({1, 0}, {1, 1}));
  Vec2 a, b;
  // The second segment rises away from the x axis, so its start is nearest. Each output lies on
  // its own segment, a on the receiver and b on the argument.
  EXPECT_FLOAT_EQ(x.LineToLineDistance(MMLine2D({1, 2}, {3, 5}), a, b), 2);
  EXPECT_EQ(a, (Vec2{1, 0}));
  EXPECT_EQ(b, (Vec2{1, 2}));
  // Crossing segments are at distance 0 although all their end points are at least 1 away from the
  // other segment.
  EXPECT_FLOAT_EQ(x.LineToLineDistance(MMLine2D({1, -1}, {1, 1}), a, b), 0);
  EXPECT_EQ(a, (Vec2{1, 0}));
}

TEST(MMLine2DTest, Intersections) {
  const struct {
    const char* name;
    MMLine2D first, second;
    bool hit;
    Vec2 at;
  } cases[] = {
      {"crossing", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, true, {1, 1}},
      {"end points touch", {{0, 0}, {1, 0}}, {{1, 0}, {1, 5}}, true, {1, 0}},
      {"apart", {{0, 0}, {1, 0}}, {{2, -1}, {2, 1}}, false, {9, 9}},
      {"parallel", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, false, {9, 9}},
      {"collinear, this start inside", {{1, 0}, {3, 0}}, {{0, 0}, {2, 0}}, true, {1, 0}},
      {"collinear, other start inside", {{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, true, {1, 0}},
      // Listed right to left, the overlap is still found.
      {"collinear, reversed", {{3, 0}, {1, 0}}, {{2, 0}, {0, 0}}, true, {2, 0}},
      // Vertical collinear segments far apart do not meet.
      {"vertical apart", {{0, 0}, {0, 1}}, {{0, 5}, {0, 6}}, false, {9, 9}},
      {"vertical overlapping", {{0, 0}, {0, 2}}, {{0, 1}, {0, 6}}, true, {0, 1}},
      {"point off the other", {{5, 5}, {5, 5}}, {{0, 0}, {10, 0}}, false, {9, 9}},
      {"other a point off this", {{0, 0}, {10, 0}}, {{5, 5}, {5, 5}}, false, {9, 9}},
      {"other a point on this", {{0, 0}, {10, 0}}, {{5, 0}, {5, 0}}, true, {5, 0}},
      {"two points apart", {{5, 5}, {5, 5}}, {{5, 9}, {5, 9}}, false, {9, 9}},
      {"two equal points", {{5, 5}, {5, 5}}, {{5, 5}, {5, 5}}, true, {5, 5}},
  };
  for (const auto& c : cases) {
    // The output starts at a value no hit in the table produces, so a miss that wrote anything
    // would show.
    Vec2 at{9, 9};
    EXPECT_EQ(c.first.GetIntersection(c.second, at), c.hit) << c.name;
    EXPECT_EQ(at, c.at) << c.name;
    // The plain yes or no query has to agree with the one that also returns the point.
    EXPECT_EQ(c.first.Intersects(c.second), c.hit) << c.name;
  }
}

TEST(MMLine3DTest, CacheClosestPointsAndIntersections) {
  const MMLine3D empty;
  EXPECT_EQ(empty.GetLength(), 0);
  EXPECT_EQ(empty.GetNormalizedDirection(), Vec3::Zero());
  MMLine3D line({0, 0, 0}, {4, 0, 0});
  EXPECT_FLOAT_EQ(line.GetLength(), 4);
  // The argument is a multiple of the length and is not limited to 1: 2 times 4 is 8, beyond the
  // end.
  EXPECT_EQ(line.GetPositionAlongLine(2), (Vec3{8, 0, 0}));
  EXPECT_EQ(line.GetHalfWay(), (Vec3{2, 0, 0}));
  EXPECT_EQ(line.ClosestPointTo({1, 5, 0}), (Vec3{1, 0, 0}));
  EXPECT_EQ(line.ClosestPointTo({-1, 5, 0}), (Vec3{0, 0, 0}));
  line.SetB({0, 3, 0});
  // The length was read as 4 before the write, so a stale cache would still say 4.
  EXPECT_FLOAT_EQ(line.GetLength(), 3);
  EXPECT_EQ(MMLine3D({1, 1, 1}, {1, 1, 1}).ClosestPointTo({5, 5, 5}), (Vec3{1, 1, 1}));

  const MMLine3D segment({0, 0, 0}, {4, 0, 0});
  Vec3 hit{7, 7, 7};
  EXPECT_TRUE(segment.GetIntersection(MMLine3D({2, -1, 0}, {2, 1, 0}), hit, true));
  EXPECT_EQ(hit, (Vec3{2, 0, 0}));
  EXPECT_FALSE(segment.GetIntersection(MMLine3D({2, -1, 1}, {2, 1, 1}), hit, true)) << "not coplanar";
  // Unlike the 2D version, a miss clears the output: the 2 found above is gone.
  EXPECT_EQ(hit, Vec3::Zero());
  // The lines meet at the origin, which is this segment's start, and the last argument decides
  // whether end points count.
  EXPECT_FALSE(segment.GetIntersection(MMLine3D({0, -1, 0}, {0, 1, 0}), hit, false)) << "start excluded";
  EXPECT_FALSE(segment.GetIntersection(MMLine3D({0, 1, 0}, {4, 1, 0}), hit, true)) << "parallel";

  const std::vector<MMLine3D> walls{MMLine3D({3, -1, 0}, {3, 1, 0}), MMLine3D({1, -1, 0}, {1, 1, 0}),
                                    MMLine3D({1, -2, 0}, {1, 2, 0})};
  Vec3 best{9, 9, 9};
  // The walls stand at x = 3, 1 and 1. The result points into the caller's vector, so it is valid
  // only as long as that vector is unchanged.
  EXPECT_EQ(MMLine3D::FindFirstIntersection(segment, walls, best), &walls[1]) << "nearest, earlier on ties";
  EXPECT_EQ(best, (Vec3{1, 0, 0}));
  best = {9, 9, 9};
  EXPECT_EQ(MMLine3D::FindFirstIntersection(segment, {}, best), nullptr);
  // With no candidate the output keeps its value, in contrast to a missed GetIntersection.
  EXPECT_EQ(best, (Vec3{9, 9, 9}));
}

TEST(GizmoLineTest, ADestroyedPointLeavesOutTheSegmentsThatMeetIt) {
  host::Engine engine;
  auto& line = engine.GetScene().CreateObject("line").AddComponent<Kovra::Pemdra::GizmoLine>();
  std::vector<host::SceneObject*> points;
  for (int i = 0; i < 4; ++i) {
    points.push_back(&engine.GetScene().CreateObject("p"));
    points.back()->GetTransform().SetPosition({float(i), 0, 0});
    line.transforms.push_back(&points.back()->GetTransform());
  }
  engine.GetScene().Destroy(*points[1]);
  engine.GetScene().FlushDestroyed();
  host::Gizmos::Clear();
  line.OnDrawGizmos();
  // Points 0 to 3 would give three segments. Losing point 1 removes 0-1 and 1-2, and the gap is
  // not bridged by a segment from 0 to 2.
  ASSERT_EQ(host::Gizmos::Lines().size(), 1u);
  EXPECT_EQ(host::Gizmos::Lines()[0].from, (Vec3{2, 0, 0}));
  host::Gizmos::Clear();
}

TEST(GizmoLineTest, DrawsAnOpenPolyline) {
  host::Engine engine;
  auto& line = engine.GetScene().CreateObject("line").AddComponent<Kovra::Pemdra::GizmoLine>();
  for (int i = 0; i < 3; ++i) {
    host::SceneObject& point = engine.GetScene().CreateObject("p");
    point.GetTransform().SetPosition({float(i), 0, 0});
    line.transforms.push_back(&point.GetTransform());
  }
  host::Gizmos::Clear();
  line.OnDrawGizmos();
  // Three points give two segments; the last point is not joined back to the first.
  EXPECT_EQ(host::Gizmos::Lines().size(), 2u);
  MMLine3D({0, 0, 0}, {1, 0, 0}).GizmoDraw();
  // The list was not cleared in between, so the two polyline segments are still counted.
  EXPECT_EQ(host::Gizmos::Lines().size(), 2u + 7u);
  host::Gizmos::Clear();
}

}  // namespace
