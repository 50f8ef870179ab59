/*
 * Builds box and sphere volumes as components on objects in an engine scene and checks their
 * point, overlap and segment queries against coordinates worked out by hand. Plain bounds helpers
 * and the enclosed-area component are checked the same way. Overlap and segment queries share the
 * name Contains, and touching counts as a hit. A volume keeps a cached centre that follows its
 * object only when a frame is stepped, so a test that moves a volume has to step the engine before
 * it relies on the new place.
 */
#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/render/mesh.h"
#include "host/scene/scene_object.h"
#include "lib/utility/geometry/shapes/bounds_volumes.h"
#include "lib/utility/geometry/shapes/lines.h"

namespace {

using Kovra::Pemdra::MMBounds;
using Kovra::Pemdra::MMLine3D;
using host::Vec3;

// Each test runs on a fresh fixture, so the engine and every object made in its scene belong to
// that test alone. References returned by Volume are used only while this engine is alive.
class BoundsTest : public ::testing::Test {
 protected:
  // The object is placed before the component is added, because a later move reaches the cached
  // centre only through a frame step and the callers query the volume at once.
  MMBounds& Volume(MMBounds::BoundsType type, Vec3 at, Vec3 extents, float radius = 0) {
    host::SceneObject& object = engine.GetScene().CreateObject("volume");
    object.GetTransform().SetPosition(at);
    auto& bounds = object.AddComponent<MMBounds>();
    bounds.type = type;
    bounds.SetExtents(extents);
    bounds.radius = radius;
    return bounds;
  }
  host::Engine engine;
};

TEST_F(BoundsTest, ClosestPointsOnABox) {
  MMBounds& box = Volume(MMBounds::BoundsType::AABB, {0, 0, 0}, {1, 2, 3});
  // From inside, the nearest face wins: (0.5, 0, 0) is 0.5 from the x face but 2 from the y faces.
  // The centre is equally near both x faces and goes to the positive one. Outside on one axis,
  // only that axis is pulled in: (0, -5, 1) keeps its z and gets y = -2.
  const struct {
    Vec3 p, want;
  } cases[] = {{{0.5f, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}, {{5, 0, 0}, {1, 0, 0}},
               {{0, -5, 1}, {0, -2, 1}}, {{0, 0, -0.5f}, {1, 0, -0.5f}}};
  for (const auto& c : cases) EXPECT_EQ(box.GetClosestPointAABB(c.p), c.want) << c.p.x;
  // Outside on two axes: where the line to the centre crosses the surface.
  const Vec3 q = box.GetClosestPointAABB({5, 5, 0});
  // Scaling (5, 5, 0) by 1/5 brings x to its extent of 1 and leaves y at 1. Clamping each axis on
  // its own would give (1, 2, 0).
  EXPECT_NEAR(q.x, 1, 1e-5f);
  EXPECT_NEAR(q.y, 1, 1e-5f);
  // This query returns an inside point unchanged, where GetClosestPointAABB would push it out to x
  // = 1.
  EXPECT_EQ(box.GetClosestPointInOrOnBounds({0.5f, 0, 0}), (Vec3{0.5f, 0, 0}));
}

TEST_F(BoundsTest, ContainmentAndOverlaps) {
  MMBounds& sphere = Volume(MMBounds::BoundsType::Sphere, {0, 0, 0}, {1, 1, 1}, 2);
  EXPECT_TRUE(sphere.Contains(Vec3{2, 0, 0}));
  EXPECT_FALSE(sphere.Contains(Vec3{2.01f, 0, 0}));
  MMBounds& other = Volume(MMBounds::BoundsType::Sphere, {4, 0, 0}, {1, 1, 1}, 2);
  // Given another volume, Contains asks for overlap, not enclosure: the centres are 4 apart and
  // the radii add up to 4, so the spheres just touch.
  EXPECT_TRUE(sphere.Contains(other));
  MMBounds& a = Volume(MMBounds::BoundsType::AABB, {10, 0, 0}, {1, 1, 1});
  MMBounds& b = Volume(MMBounds::BoundsType::AABB, {12, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(a.Contains(b)) << "touching faces";
  // The ball reaches down to x = 12.9, which is 0.1 inside b's face at 13 and well clear of a's
  // face at 11. Box against sphere is asked from both sides, since the answer must not depend on
  // which one is the receiver.
  MMBounds& ball = Volume(MMBounds::BoundsType::Sphere, {13.5f, 0, 0}, {1, 1, 1}, 0.6f);
  EXPECT_TRUE(b.Contains(ball));
  EXPECT_TRUE(ball.Contains(b));
  EXPECT_FALSE(a.Contains(ball));
  // The centre follows the object at the end of the frame.
  a.GetTransform().SetPosition({20, 0, 0});
  EXPECT_EQ(a.GetBounds().center, (Vec3{10, 0, 0}));
  engine.StepFrame(0.02f);
  EXPECT_EQ(a.GetBounds().center, (Vec3{20, 0, 0}));
  // The point is random, so it is drawn repeatedly. The box now sits at x = 20, which also shows
  // that drawing and containment use the same refreshed centre.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(a.Contains(a.GetRandomPoint()));
  EXPECT_EQ(a.ToString(), "Type:AABB Bounds:Center: (20, 0, 0), Extents: (1, 1, 1) Radius:0");
}

TEST_F(BoundsTest, SegmentTests) {
  MMBounds& box = Volume(MMBounds::BoundsType::AABB, {0, 0, 0}, {1, 1, 1});
  Vec3 hit;
  EXPECT_TRUE(box.Contains(MMLine3D({-5, 0, 0}, {5, 0, 0}), hit));
  EXPECT_EQ(hit, (Vec3{-1, 0, 0}));
  // A segment that stops short of the box does not reach it.
  EXPECT_FALSE(box.Contains(MMLine3D({-5, 0, 0}, {-2, 0, 0}), hit));
  // A miss overwrites the output with zero, so the earlier (-1, 0, 0) does not survive and callers
  // must look at the result first.
  EXPECT_EQ(hit, Vec3::Zero());
  // A segment that starts inside reports its own start, not the point at x = 1 where it leaves.
  EXPECT_TRUE(box.Contains(MMLine3D({0.5f, 0, 0}, {5, 0, 0}), hit));
  EXPECT_EQ(hit, (Vec3{0.5f, 0, 0}));
  MMBounds& sphere = Volume(MMBounds::BoundsType::Sphere, {0, 5, 0}, {1, 1, 1}, 1);
  EXPECT_TRUE(sphere.Contains(MMLine3D({-3, 5.5f, 0}, {3, 5.5f, 0}), hit));
  // For a sphere the reported point is the one on the segment nearest the centre. The surface
  // itself is crossed earlier, at about x = -0.87.
  EXPECT_EQ(hit, (Vec3{0, 5.5f, 0}));
  EXPECT_FALSE(sphere.Contains(MMLine3D({-3, 7, 0}, {3, 7, 0}), hit));
  EXPECT_FLOAT_EQ(Kovra::Pemdra::MMBounds().radius, 0);
}

TEST_F(BoundsTest, ExtensionsAndClosestDist) {
  namespace BE = Kovra::Pemdra::BoundsExtensions;
  const host::Bounds unit{{0, 0, 0}, {1, 1, 1}};
  // A point past one face re-enters from the opposite one by the full width of 2: -1.5 + 2 = 0.5.
  // It is wrapped, not clamped to the face.
  EXPECT_EQ(BE::StayInBounds({-1.5f, 0, 0}, unit), (Vec3{0.5f, 0, 0}));
  EXPECT_EQ(BE::StayInBounds({1.5f, 0, 0}, unit), (Vec3{-0.5f, 0, 0}));
  EXPECT_EQ(BE::StayInBounds({0.2f, 0.3f, 0}, unit), (Vec3{0.2f, 0.3f, 0}));
  // On x the two boxes span -0.5 to 3.5, hence centre 1.5 and extent 2.
  const host::Bounds u = BE::Union({{0, 0, 0}, {0.5f, 0.5f, 0.5f}}, {{3, 0, 0}, {0.5f, 0.5f, 0.5f}});
  EXPECT_FLOAT_EQ(u.center.x, 1.5f);
  EXPECT_FLOAT_EQ(u.extents.x, 2);
  host::SceneObject& root = engine.GetScene().CreateObject("model");
  // With no renderer in the hierarchy the result is default bounds, not an error.
  EXPECT_EQ(BE::BoundsForTransform(root.GetTransform()), host::Bounds{});
  root.GetTransform().SetPosition({5, 0, 0});
  root.AddComponent<host::MeshRenderer>(host::Mesh::Quad({2, 2}));
  host::SceneObject& child = engine.GetScene().CreateObject("part", &root);
  child.GetTransform().SetLocalPosition({0, 4, 0});
  child.AddComponent<host::MeshRenderer>(host::Mesh::Quad({2, 2}));
  // The root's quad covers y from -1 to 1 and the child's, 4 higher, covers 3 to 5. The union must
  // therefore use the child's world position, giving y from -1 to 5.
  const host::Bounds all = BE::BoundsForTransform(root.GetTransform());
  EXPECT_EQ(all.Min(), (Vec3{4, -1, 0}));
  EXPECT_EQ(all.Max(), (Vec3{6, 5, 0}));

  MMBounds& box = Volume(MMBounds::BoundsType::AABB, {}, {1, 1, 1});
  float closest = 5;
  Vec3 delta{1, 1, 1};
  // The distance 3 beats the 5 held in closest, so closest is lowered and delta is written.
  EXPECT_FLOAT_EQ(box.ClosestDist({}, {-3, 0, 0}, {}, closest, delta), 3);
  EXPECT_EQ(closest, 3);
  EXPECT_EQ(delta, Vec3::Zero());
  delta = {1, 1, 1};
  // This candidate does not beat the 3 kept from the previous call: the result is 0 and delta
  // keeps what the caller put there.
  EXPECT_FLOAT_EQ(box.ClosestDist({}, {7, 0, 0}, {}, closest, delta), 0);
  EXPECT_EQ(delta, (Vec3{1, 1, 1}));
}

TEST_F(BoundsTest, EnclosedAreaClosesItsOutline) {
  auto& area = engine.GetScene().CreateObject("area").AddComponent<Kovra::Pemdra::MMTransformEnclosedArea>();
  const Vec3 corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
  // The order of the corners is the order of the outline, so they are added going round the
  // square.
  for (const Vec3& c : corners) {
    host::SceneObject& corner = engine.GetScene().CreateObject("corner");
    corner.GetTransform().SetPosition(c);
    area.transforms.push_back(&corner.GetTransform());
  }
  host::SceneObject& inside = engine.GetScene().CreateObject("inside");
  inside.GetTransform().SetPosition({2, 0, 2});
  area.inside = &inside.GetTransform();
  // Height plays no part: y = 9 is far above the corners, yet x and z lie within the square.
  EXPECT_TRUE(area.IsInside(Vec3{1, 9, 1}));
  EXPECT_FALSE(area.IsInside(Vec3{5, 0, 2}));
  // Beyond the edge from the last corner back to the first.
  EXPECT_FALSE(area.IsInside(Vec3{-1, 0, 2}));
  // Without a corner the outline is not known: nothing is inside.
  engine.GetScene().Destroy(area.transforms[2]->Object());
  engine.GetScene().FlushDestroyed();
  EXPECT_FALSE(area.IsInside(Vec3{1, 9, 1}));
}

TEST_F(BoundsTest, EnclosedAreaWithoutItsInnerMarkerHoldsNothing) {
  auto& area = engine.GetScene().CreateObject("area").AddComponent<Kovra::Pemdra::MMTransformEnclosedArea>();
  for (const Vec3& c : {Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{0, 0, 4}}) {
    host::SceneObject& corner = engine.GetScene().CreateObject("corner");
    corner.GetTransform().SetPosition(c);
    area.transforms.push_back(&corner.GetTransform());
  }
  host::SceneObject& inside = engine.GetScene().CreateObject("inside");
  inside.GetTransform().SetPosition({1, 0, 1});
  area.inside = &inside.GetTransform();
  // An assertion, because the final check means something only if this same point was inside while
  // the marker existed.
  ASSERT_TRUE(area.IsInside(Vec3{1, 0, 1}));
  engine.GetScene().Destroy(inside);
  engine.GetScene().FlushDestroyed();
  EXPECT_FALSE(area.IsInside(Vec3{1, 0, 1}));
}

}  // namespace
