#include <cmath>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/physics/physics_query.h"
#include "host/render/box_collider.h"
#include "host/render/mesh_collider.h"
#include "host/scene/scene_object.h"

namespace host {
namespace {

constexpr float kHalfDiagonal = 0.70710678f;  // half of a unit square's diagonal

// A unit box turned 45 degrees about z (a diamond seen along z, |x| + |y| <= 0.707) at
// the origin, an upright unit box behind it at z = 5, a box under a parent stretched
// twice along x, and two boxes a cast must not see: one on the ignored layer, one whose
// collider is switched off.
class PhysicsQueryTest : public ::testing::Test {
 protected:
  PhysicsQueryTest() {
    Scene& scene = engine_.GetScene();
    Box(scene.CreateObject("turned")).GetTransform().SetEulerAngles({0, 0, 45});
    Box(scene.CreateObject("far")).GetTransform().SetPosition({0, 0, 5});
    SceneObject& stretch = scene.CreateObject("stretch");
    stretch.GetTransform().SetPosition({0, 5, 0});
    stretch.GetTransform().SetLocalScale({2, 1, 1});
    SceneObject& wide = scene.CreateObject("wide");
    wide.SetParent(&stretch, false);
    Box(wide);
    SceneObject& ignored = scene.CreateObject("ignored");
    ignored.GetTransform().SetPosition({0, -5, 0});
    ignored.SetLayer(Physics::kIgnoreRaycastLayer);
    Box(ignored);
    SceneObject& off = scene.CreateObject("off");
    off.GetTransform().SetPosition({0, -10, 0});
    Box(off).SetEnabled(false);
  }

  static BoxCollider& Box(SceneObject& object) { return object.AddComponent<BoxCollider>(); }

  Engine engine_;
};

TEST_F(PhysicsQueryTest, RaysHitEachCollidersOwnShapeNearestFirst) {
  struct Case {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    const char* object;  // nullptr: nothing hit
    Vec3 point;
    Vec3 normal;
  };
  const float inf = INFINITY;
  const Case cases[] = {
      {"the turned box's near face", {0.3f, 0, -10}, {0, 0, 1}, inf, "turned", {0.3f, 0, -0.5f}, {0, 0, -1}},
      {"inside the turned box's bounds, outside the box", {0.6f, 0.6f, -10}, {0, 0, 1}, inf, nullptr, {}, {}},
      {"past the turned box's corner to the box behind", {0.45f, 0.45f, -10}, {0, 0, 1}, inf, "far", {0.45f, 0.45f, 4.5f}, {0, 0, -1}},
      {"a turned face, with its turned normal", {-10, 0.1f, 0}, {1, 0, 0}, inf, "turned",
       {0.1f - kHalfDiagonal, 0.1f, 0}, {-kHalfDiagonal, kHalfDiagonal, 0}},
      {"from inside a box to the next one", {0, 0, 0}, {0, 0, 1}, inf, "far", {0, 0, 4.5f}, {0, 0, -1}},
      {"a box stretched by its parent", {0.9f, 5, -10}, {0, 0, 1}, inf, "wide", {0.9f, 5, -0.5f}, {0, 0, -1}},
      {"beyond the distance limit", {0.3f, 0, -10}, {0, 0, 1}, 9, nullptr, {}, {}},
      {"the ignored layer", {0, -5, -10}, {0, 0, 1}, inf, nullptr, {}, {}},
      {"a switched-off collider", {0, -10, -10}, {0, 0, 1}, inf, nullptr, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool found = Physics::Raycast(engine_.GetScene(), Ray(c.origin, c.direction), hit, c.maxDistance);
    if (c.object == nullptr) {
      EXPECT_FALSE(found);
      EXPECT_FALSE(hit.collider);
      EXPECT_EQ(hit.point, Vec3{});
      continue;
    }
    ASSERT_TRUE(found);
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->Object().Name(), c.object);
    for (const auto& [got, want] : {std::pair{hit.point, c.point}, std::pair{hit.normal, c.normal}}) {
      EXPECT_NEAR(got.x, want.x, 1e-4f);
      EXPECT_NEAR(got.y, want.y, 1e-4f);
      EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
    EXPECT_NEAR(hit.distance, (c.point - c.origin).Magnitude(), 1e-4f);
  }
}

// A mesh's shape is its triangles as they were when the mesh was set, placed by the
// transform: a ray through a triangle hits it, one through the gap beside it does not.
TEST(MeshColliderTest, ARayHitsTheTrianglesOfTheMeshAsItWasWhenSet) {
  Engine engine;
  SceneObject& object = engine.GetScene().CreateObject("ramp");
  object.GetTransform().SetPosition({0, 0, 2});
  object.GetTransform().SetEulerAngles({0, 45, 0});
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {5, 5, 0}};
  mesh->indices = {0, 2, 1, 1, 2, 3, 0, 1, 9};  // the last triangle names a vertex the mesh lacks
  auto& collider = object.AddComponent<MeshCollider>(mesh);
  mesh->vertices[0] = {-100, -100, 0};  // an edit after the set is not part of the shape

  RaycastHit hit;
  ASSERT_TRUE(collider.Raycast(Ray({-0.5f, -0.5f, -10}, {0, 0, 1}), INFINITY, hit));
  EXPECT_EQ(hit.faceIndex, 0);
  EXPECT_NEAR(hit.point.z, 2 + 0.5f, 1e-4f) << "the plane turned 45 degrees about y through (0, 0, 2)";
  EXPECT_NEAR(hit.normal.x, -kHalfDiagonal, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -kHalfDiagonal, 1e-4f);
  EXPECT_NEAR(hit.distance, 12.5f, 1e-4f);

  EXPECT_TRUE(collider.Raycast(Ray({0.5f, 1.5f, -10}, {0, 0, 1}), INFINITY, hit));
  EXPECT_EQ(hit.faceIndex, 1);
  hit = {};
  EXPECT_FALSE(collider.Raycast(Ray({-0.9f, 1.9f, -10}, {0, 0, 1}), INFINITY, hit)) << "beside both triangles";
  EXPECT_FALSE(collider.Raycast(Ray({-0.5f, -0.5f, -10}, {0, 0, 1}), 5, hit)) << "beyond the distance limit";
  EXPECT_FALSE(collider.Raycast(Ray({-0.5f, -0.5f, 10}, {0, 0, 1}), INFINITY, hit)) << "behind the ray";
  EXPECT_EQ(hit.point, Vec3{});
}

}  // namespace
}  // namespace host
