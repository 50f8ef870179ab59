/*
 * Exercises curves built from scene objects, from single position queries up to a strip mesh laid
 * along a path and a generator that chains copies of a piece. Each test builds its objects in the
 * fixture's own engine, calls the component's update method by hand, and reads back its public
 * fields. The order matters throughout: control points are set before stored values are
 * recomputed, and a strip's fields are set before UpdateMesh. Failures are expected as logged
 * warnings, which a LogCapture counts from the moment it is constructed.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/render/mesh.h"
#include "host/scene/scene_object.h"
#include "lib/utility/geometry/curves/bezier_generator.h"
#include "lib/utility/geometry/curves/bezier_path.h"

namespace {

namespace T = Kovra::Tweening;
using host::Vec3;

// Holds one engine per test; gtest constructs a new fixture for every TEST_F, so objects and names
// never carry over from one test to the next.
class BezierTest : public ::testing::Test {
 protected:
  // Builds an object with a BezierPath whose control points are its own children, created in the
  // order of the given points. Child(i) is therefore point i, which the destruction test relies
  // on. The returned reference belongs to the scene, so it is good only as long as the fixture's
  // engine.
  host::SceneObject& PathObject(const std::vector<Vec3>& points, const char* name = "path") {
    host::SceneObject& object = engine.GetScene().CreateObject(name);
    auto& path = object.AddComponent<T::BezierPath>();
    std::vector<T::BezierControlPoint*> cps;
    for (const Vec3& p : points) {
      host::SceneObject& cp = engine.GetScene().CreateObject("cp", &object);
      cp.GetTransform().SetPosition(p);
      cps.push_back(&cp.AddComponent<T::BezierControlPoint>());
    }
    path.SetControlPoints(cps);
    // Lengths and positions are read from stored values, so this has to follow SetControlPoints
    // and be repeated whenever the set of points changes.
    path.RecomputeStoredValues();
    return object;
  }
  host::Engine engine;
};

TEST_F(BezierTest, PathPassesItsPointsAndMapsLengthFractions) {
  host::SceneObject& object = PathObject({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  const auto& path = *object.GetComponent<T::BezierPath>();
  EXPECT_EQ(path.GetPathPosition(0), (Vec3{0, 0, 0}));
  EXPECT_EQ(path.GetPathPosition(0.5f), (Vec3{10, 0, 0}));
  EXPECT_EQ(path.GetPathPosition(1), (Vec3{20, 0, 0}));
  // Beyond the ends the path stays at them; a t that is not a number is the start.
  EXPECT_EQ(path.GetPathPosition(-3), (Vec3{0, 0, 0}));
  EXPECT_EQ(path.GetPathPosition(std::numeric_limits<float>::infinity()), (Vec3{20, 0, 0}));
  EXPECT_EQ(path.GetPathPosition(std::numeric_limits<float>::quiet_NaN()), (Vec3{0, 0, 0}));
  EXPECT_NEAR(path.Length(), 20, 1e-3f);
  // GetNormalizedT turns a fraction of the length into a curve parameter: a quarter of 20 units
  // must land at x = 5, whatever the parameter itself is.
  EXPECT_NEAR(path.GetPathPosition(path.GetNormalizedT(0.25f)).x, 5, 1e-2f);
}

TEST_F(BezierTest, StripWithFourSteps) {
  host::SceneObject& object = PathObject({{0, 0, 0}, {4, 0, 0}});
  auto& strip = object.AddComponent<T::BezierMesh>();
  // Each step yields two vertices and six indices, so 4 steps give 8 vertices and 24 indices.
  strip.Steps = 4;
  strip.UpdateMesh();
  ASSERT_EQ(strip.vertices.size(), 8u);
  // Pairs at t = 0, 0.25, 0.5 and the last at 1; 18 indices used, the rest point at vertex 7.
  EXPECT_EQ(strip.uvs[6], (host::Vec2{1, 0}));
  EXPECT_EQ(strip.uvs[4], (host::Vec2{0.5f, 0}));
  // The first quad joins pair 0/1 to pair 2/3 as the triangles 3-2-0 and 3-0-1; the order fixes
  // which side faces out.
  EXPECT_EQ(std::vector<int>(strip.triangles.begin(), strip.triangles.begin() + 6),
            (std::vector<int>{3, 2, 0, 3, 0, 1}));
  // Four pairs enclose three quads, 18 indices. The remaining 6 of the 24 repeat the last vertex
  // and so form triangles without area.
  EXPECT_EQ(std::vector<int>(strip.triangles.end() - 6, strip.triangles.end()), std::vector<int>(6, 7));
  // Top: the pair straddles the path along z, and the last pair has full width too.
  EXPECT_EQ(strip.vertices[0], (Vec3{0, 0, -1}));
  EXPECT_EQ(strip.vertices[1], (Vec3{0, 0, 1}));
  EXPECT_EQ(strip.vertices[6], (Vec3{4, 0, -1}));
  EXPECT_EQ(strip.vertices[7], (Vec3{4, 0, 1}));
  EXPECT_TRUE(strip.mesh->IsValid());
  EXPECT_NEAR(strip.bounds.Size().x, 4, 1e-4f);
  EXPECT_EQ(strip.mesh->normals, strip.normals);
  EXPECT_EQ(strip.mesh->bounds.Size(), strip.bounds.Size());

  // Facing front turns the strip's width from z to y, so the two vertices of a pair now differ by
  // (0, 2, 0), and every normal is Back.
  strip.Direction = T::DirectionEnum::Front;
  strip.UpdateMesh();
  for (const Vec3& n : strip.normals) EXPECT_EQ(n, Vec3::Back());
  EXPECT_EQ(strip.vertices[0] - strip.vertices[1], (Vec3{0, 2, 0}));

  // These offsets leave no stretch of path to cover. The index array keeps its 24 entries, but all
  // of them name vertex 1, so nothing visible is drawn.
  strip.StartOffset = 0.8f;
  strip.EndOffset = 0.5f;
  strip.UpdateMesh();
  EXPECT_EQ(strip.triangles, std::vector<int>(24, 1));

  // Capturing starts only here, so the single warning counted below comes from the update with
  // zero steps.
  host::LogCapture log;
  strip.Steps = 0;
  strip.UpdateMesh();
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
}

TEST_F(BezierTest, DestroyedPathOrControlPointIsLeftOut) {
  // A strip whose path is gone lays its vertices as one without a path.
  host::SceneObject& alone = engine.GetScene().CreateObject("alone");
  auto& pathless = alone.AddComponent<T::BezierMesh>();
  pathless.Steps = 4;
  pathless.UpdateMesh();
  host::SceneObject& object = PathObject({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
  auto& strip = object.AddComponent<T::BezierMesh>();
  strip.Steps = 4;
  // Only the component is destroyed; the object and its strip live on. The flush has to come
  // before UpdateMesh so that the strip meets a path that is really gone.
  engine.GetScene().Destroy(*object.GetComponent<T::BezierPath>());
  engine.GetScene().FlushDestroyed();
  strip.UpdateMesh();
  EXPECT_EQ(strip.vertices, pathless.vertices);

  // A path rebuilt after one of its points is destroyed runs through the others.
  host::SceneObject& second = PathObject({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}}, "second");
  // Child 2 is the point at x = 8. With it gone the path runs from 0 to 4, hence the length of 4
  // after recomputing.
  engine.GetScene().Destroy(second.Child(2));
  engine.GetScene().FlushDestroyed();
  auto& path = *second.GetComponent<T::BezierPath>();
  path.RecomputeStoredValues();
  EXPECT_NEAR(path.Length(), 4, 1e-3f);
}

TEST_F(BezierTest, GeneratorChainsPiecesAndSizesTheStrip) {
  host::SceneObject& curves = engine.GetScene().CreateObject("curves");
  // The piece advances 100 units, from -10 to 90, so a Distance of 400 takes four of them. Its own
  // offset of -10 does not carry over: the last chained point lies at 400, not 390.
  host::SceneObject& piece = PathObject({{-10, 0, 0}, {40, 5, 0}, {90, 0, 0}}, "piece");
  piece.SetParent(&curves);
  host::SceneObject& generatorObject = engine.GetScene().CreateObject("generator");
  auto& generator = generatorObject.AddComponent<T::BezierGenerator>();
  // The strip sits on the generator's own object, where Generate finds it and sets its Steps; 400
  // steps then give 800 vertices.
  auto& strip = generatorObject.AddComponent<T::BezierMesh>();
  generator.Curves = &curves;
  generator.Distance = 400;
  generator.Generate();
  const auto& path = *generatorObject.GetComponent<T::BezierPath>();
  // Four pieces of 100: the first point once, then two new points per piece.
  EXPECT_EQ(path.ControlPoints().size(), 9u);
  EXPECT_EQ(path.ControlPoints().back()->GetTransform().Position(), (Vec3{400, 0, 0}));
  EXPECT_FLOAT_EQ(generator.mainTextureScale.x, 8);
  EXPECT_EQ(generatorObject.GetComponent<host::MeshRenderer>()->TextureScale(), generator.mainTextureScale);
  EXPECT_EQ(strip.Steps, 400);
  EXPECT_EQ(strip.vertices.size(), 800u);
  generator.Generate();
  EXPECT_EQ(path.ControlPoints().size(), 9u) << "generates once";

  // Unlike a second Generate, this call replaces the existing points: nine become two. The very
  // short curve still gets one step, since a strip with zero steps would only log a warning.
  generator.GenerateFromPoints({{0, 0, 0}, {0.5f, 1, 0}});
  EXPECT_EQ(path.ControlPoints().size(), 2u);
  EXPECT_EQ(strip.Steps, 1);
  // A length past the int range saturates instead of being an undefined cast (on a
  // generator without a strip, which would ask for that many steps).
  auto& wide = engine.GetScene().CreateObject("wide").AddComponent<T::BezierGenerator>();
  // The ends are 6e38 apart, more than a float can hold, so the extent overflows to infinity
  // before it is turned into an int.
  wide.GenerateFromPoints({{-3e38f, 0, 0}, {3e38f, 0, 0}});
  EXPECT_FLOAT_EQ(wide.mainTextureScale.x, static_cast<float>(std::numeric_limits<int>::max()) / wide.TextureDistance);
}

TEST_F(BezierTest, GeneratorStopsOnPiecesThatDoNotAdvance) {
  host::SceneObject& curves = engine.GetScene().CreateObject("curves");
  // Both points share x = 0, so chaining this piece would never get any closer to Distance; the
  // generator has to give up with a warning instead of looping.
  PathObject({{0, 0, 0}, {0, 5, 0}}, "upright").SetParent(&curves);
  auto& generator = engine.GetScene().CreateObject("generator").AddComponent<T::BezierGenerator>();
  generator.Curves = &curves;
  host::LogCapture log;
  generator.Generate();
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "does not advance"));
  auto& empty = engine.GetScene().CreateObject("empty").AddComponent<T::BezierGenerator>();
  empty.Curves = &engine.GetScene().CreateObject("no pieces");
  empty.Generate();
  empty.GenerateFromPoints({});
  // The capture is still the one opened above, so the total covers all three refused calls: the
  // upright piece, the parent without pieces and the empty point list.
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 3u);
}

}  // namespace
