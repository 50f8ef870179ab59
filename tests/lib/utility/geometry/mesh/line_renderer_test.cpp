/*
 * Runs line and circle renderers inside a host engine and compares the generated meshes with
 * values worked out by hand. A line mesh holds two vertices per point; passing true to
 * SetPositions builds it at once, while the two-list form is read after a frame. Circle meshes are
 * fans around vertex 0, rebuilt at the end of a frame after SetRadius or directly by Rebuild.
 * Roll-up tests call EndCurrentTrail and then step the engine, so their expected values depend on
 * the exact number and length of frames.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"
#include "lib/utility/geometry/mesh/circle_renderer.h"
#include "lib/utility/geometry/mesh/line_renderer.h"

namespace {

using Kovra::Pemdra::MMCircleRenderer;
using Kovra::Pemdra::MMLineRenderer;
using host::Vec3;

class LineRendererTest : public ::testing::Test {
 protected:
  // Adds a new object per call, so two lines in one test share no state. The scene owns the
  // component, and the reference is good only while its object lives.
  MMLineRenderer& Line(MMLineRenderer::Alignment alignment = MMLineRenderer::Alignment::UP) {
    host::SceneObject& object = engine.GetScene().CreateObject("line");
    auto& line = object.AddComponent<MMLineRenderer>();
    line.alignment = alignment;
    line.worldSpace = false;
    line.startVertColor = host::Color::Red();
    line.endVertColor = host::Color::Blue();
    return line;
  }
  host::Engine engine;
};

TEST_F(LineRendererTest, CentreLineRibbon) {
  MMLineRenderer& line = Line();
  line.SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true);
  const host::Mesh& mesh = *line.Mesh();
  // Point i gives vertex 2i on the left and 2i + 1 on the right, here 1 unit to either side along
  // z.
  EXPECT_EQ(mesh.vertices, (std::vector<Vec3>{{0, 0, 1}, {0, 0, -1}, {1, 0, 1}, {1, 0, -1}, {2, 0, 1}, {2, 0, -1}}));
  // Segment i takes triangles (2i, 2i + 2, 2i + 1) and (2i + 1, 2i + 2, 2i + 3), so two segments
  // give 12 indices.
  EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}));
  // uv.x is the share of the length covered, 1 / 2 for the middle point; uv.y is 0 on the left
  // side and 1 on the right.
  EXPECT_EQ(mesh.uv[2], (host::Vec2{0.5f, 0}));
  EXPECT_EQ(mesh.uv[5], (host::Vec2{1, 1}));
  // The colours run against the point order: the first point takes endVertColor and the last takes
  // startVertColor.
  EXPECT_EQ(mesh.colors[0], (host::Color32{0, 0, 255, 255}));
  EXPECT_EQ(mesh.colors[5], (host::Color32{255, 0, 0, 255}));
  EXPECT_EQ(line.Normals().size(), 6u);
  EXPECT_EQ(mesh.bounds.Min(), (Vec3{0, 0, -1}));
  EXPECT_EQ(mesh.bounds.Max(), (Vec3{2, 0, 1}));
  EXPECT_TRUE(mesh.IsValid());
  // A single point leaves the mesh as it was.
  line.SetPositions({{5, 5, 5}}, true);
  EXPECT_EQ(line.Mesh()->vertices.size(), 6u);
}

TEST_F(LineRendererTest, DirectionsLoopsAndSides) {
  const std::vector<Vec3> two{{0, 0, 0}, {2, 0, 0}};
  // Directions point back towards the start and keep their length: 0 − 2 = −2. Both ends see the
  // same single segment.
  EXPECT_EQ(MMLineRenderer::GetDirectionAtLineIndex(two, 0), (Vec3{-2, 0, 0}));
  EXPECT_EQ(MMLineRenderer::GetDirectionAtLineIndex(two, 1), (Vec3{-2, 0, 0}));
  EXPECT_EQ(MMLineRenderer::GetDirectionAtLineIndex({{1, 1, 1}}, 0), Vec3::Zero());
  MMLineRenderer& line = Line();
  line.closeLineLoop = true;
  line.SetPositions({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, true);
  const host::Mesh& mesh = *line.Mesh();
  // Vertices 6 and 7 belong to the fourth and last point. Closing the loop puts them on the first
  // pair, while uv.x still reaches 1 there.
  EXPECT_EQ(mesh.vertices[0], mesh.vertices[6]);
  EXPECT_EQ(mesh.vertices[1], mesh.vertices[7]);
  EXPECT_EQ(mesh.uv[6].x, 1);

  MMLineRenderer& sides = Line();
  // The given lists now serve as the edges. The two extra right points are dropped, and the raw
  // line is the midpoints of the three remaining pairs.
  sides.computeLeftRightSide = false;
  std::vector<Vec3> left{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}};
  std::vector<Vec3> right{{0, 0, -1}, {1, 0, -1}, {2, 0, -1}, {3, 0, -1}, {4, 0, -1}};
  sides.SetPositions(left, right);
  EXPECT_EQ(sides.RawLine(), (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
  engine.StepFrame(0.02f);
  EXPECT_EQ(sides.Mesh()->vertices.size(), 6u);
  EXPECT_EQ(sides.Mesh()->vertices[1], (Vec3{0, 0, -1}));
  // The caller's lists are the caller's: clearing the renderer leaves them alone.
  sides.Clear();
  EXPECT_EQ(left.size(), 3u);
  EXPECT_TRUE(sides.RawLine().empty());
  EXPECT_TRUE(sides.Mesh()->vertices.empty());
}

TEST_F(LineRendererTest, ALineOfNoLengthGetsFiniteVertices) {
  MMLineRenderer& line = Line();
  line.SetPositions({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, true);
  for (const Vec3& v : line.Mesh()->vertices) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  // The total length is 0, so a plain length ratio would be 0 / 0; the coordinate stays 0 instead.
  EXPECT_EQ(line.Mesh()->uv[4].x, 0);
}

TEST_F(LineRendererTest, RollUpFadesAndDestroysWithoutConstantUpdate) {
  MMLineRenderer& line = Line();
  line.rollupStyle = MMLineRenderer::RollupStyle::ColorAlphaFade;
  line.SetPositions({{0, 0, 0}, {1, 0, 0}}, true);
  host::SceneObject& object = line.Object();
  line.EndCurrentTrail();
  for (int i = 0; i < 5; ++i) engine.StepFrame(0.1f);
  // Rebuilt every frame while rolling up: the fifth rebuild happens 0.4 s in, the next 0.5 s in.
  engine.StepFrame(0.1f);
  // The last rebuild counts 0.5 s of a two-second roll-up: 1 − 0.5 / 2 = 0.75.
  EXPECT_NEAR(line.Amount(), 0.75f, 1e-4f);
  EXPECT_EQ(line.Mesh()->colors[0].a, host::Color32::FromColor({0, 0, 0, 0.75f}).a);
  // The handle can still be asked after the object is gone, whereas line and object dangle from
  // then on.
  const host::Ref<host::SceneObject> ref(&object);
  for (int i = 0; i < 20; ++i) engine.StepFrame(0.1f);
  EXPECT_FALSE(ref.Alive()) << "the object destroys itself once the roll-up ends";
}

TEST_F(LineRendererTest, RollUpMovesTheSidesTogetherFromTheStart) {
  MMLineRenderer& line = Line();
  line.rollupStyle = MMLineRenderer::RollupStyle::VertexScaleIn;
  line.killingTime = 1.0f;
  line.SetPositions({{0, 0, 0}, {1, 0, 0}}, true);
  line.EndCurrentTrail();
  engine.StepFrame(0.25f);
  // The first rebuild of a roll-up keeps the whole width.
  EXPECT_EQ(line.Mesh()->vertices[0], (Vec3{0, 0, 1}));
  engine.StepFrame(0.25f);
  // The second rebuild counts one 0.25 s step of the 1 s killing time, so the half-width is 1 −
  // 0.25 = 0.75.
  EXPECT_EQ(line.Mesh()->vertices[0], (Vec3{0, 0, 0.75f}));
  engine.StepFrame(0.25f);
  EXPECT_EQ(line.Mesh()->vertices[0], (Vec3{0, 0, 0.5f}));
}

TEST(CircleRendererTest, FanLayout) {
  host::Engine engine;
  auto& circle = engine.GetScene().CreateObject("disc").AddComponent<MMCircleRenderer>();
  const host::Mesh& mesh = *circle.Mesh();
  // One centre plus 40 rim vertices; 40 triangles make the 120 indices.
  ASSERT_EQ(mesh.vertices.size(), 41u);
  ASSERT_EQ(mesh.indices.size(), 120u);
  EXPECT_EQ(mesh.vertices[1], (Vec3{1, 0, 0}));
  // The closing triangle wraps from the last rim vertex, 40, back to the first, 1.
  EXPECT_EQ(std::vector<uint32_t>(mesh.indices.end() - 3, mesh.indices.end()), (std::vector<uint32_t>{0, 1, 40}));
  // Every triangle faces +y.
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
               c = mesh.vertices[mesh.indices[i + 2]];
    EXPECT_GT(Vec3::Cross(b - a, c - a).y, 0) << i;
  }

  // With no radius term the count is the minimum alone, so three segments and the centre give 4
  // vertices.
  circle.minSegments = 3;
  circle.resolutionPerRadius = 0;
  circle.SetRadius(2);
  EXPECT_EQ(circle.Mesh()->vertices.size(), 41u) << "rebuilt at the end of the frame";
  engine.StepFrame(0.02f);
  ASSERT_EQ(circle.Mesh()->vertices.size(), 4u);
  // Rim vertex 2 lies a third of a turn round, at 2 × cos(120°) = −1.
  EXPECT_NEAR(circle.Mesh()->vertices[2].x, 2 * std::cos(2.0943952f), 1e-5f);
  EXPECT_EQ(circle.Mesh()->indices, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2, 0, 1, 3}));

  circle.minSegments = 32;
  circle.resolutionPerRadius = 1;
  circle.SetRadius(2.9f);
  engine.StepFrame(0.02f);
  // The radius term 2.9 × 1 is cut to 2, so there are 32 + 2 = 34 segments plus the centre.
  EXPECT_EQ(circle.Mesh()->vertices.size(), 35u);
  // The rebuilt disc's bounds and normals are its own, not the last one's or none.
  EXPECT_NEAR(circle.Mesh()->bounds.Max().x, 2.9f, 1e-5f);
  // With 34 segments no rim vertex falls exactly on the z axis. The nearest is half a segment,
  // about 5.3°, away and reaches 2.9 × cos(5.3°) ≈ 2.888, hence the wide tolerance.
  EXPECT_NEAR(circle.Mesh()->bounds.Min().z, -2.9f, 0.02f);
  EXPECT_EQ(circle.Mesh()->bounds.Size().y, 0);
  ASSERT_EQ(circle.Mesh()->normals.size(), 35u);
  for (const Vec3& normal : circle.Mesh()->normals) EXPECT_EQ(normal, (Vec3{0, 1, 0}));
}

TEST(CircleRendererTest, SegmentCountsDownToNoneAndAtTheIntEdges) {
  host::Engine engine;
  auto& circle = engine.GetScene().CreateObject("disc").AddComponent<MMCircleRenderer>();
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int minSegments;
    float radius, resolution;
    size_t vertices;
    std::vector<uint32_t> indices;  // checked for the short lists only
  };
  // The count is minSegments plus the cut radius term, and a negative sum means no segments: 3 − 8
  // = −5 leaves just the centre. NaN adds 0, so 32 segments give 33 vertices. At the edges the
  // saturated term cancels all but −1: kMin + kMax = −1.
  const Case cases[] = {
      {2, 1, 0, 3, {0, 2, 1, 0, 1, 2}},
      {1, 1, 0, 2, {0, 1, 1}},
      {0, 1, 0, 1, {}},
      {-5, 1, 0, 1, {}},
      {3, 1, -8, 1, {}},
      // The radius term saturates before it is added: no cast of a non-number or of a
      // value past the int range, and no int overflow in the sum.
      {32, nan, 8, 33, {}},
      {kMin, 1e30f, 8, 1, {}},
      {kMax, -1e30f, 8, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minSegments << " + " << c.radius << " x " << c.resolution);
    circle.minSegments = c.minSegments;
    circle.resolutionPerRadius = c.resolution;
    circle.SetRadius(c.radius);
    // Rebuilds in place, so no frame has to be stepped between cases.
    circle.Rebuild();
    const host::Mesh& mesh = *circle.Mesh();
    ASSERT_EQ(mesh.vertices.size(), c.vertices);
    EXPECT_EQ(mesh.indices.size(), 3 * (c.vertices - 1));
    if (c.vertices <= 3) {
      EXPECT_EQ(mesh.indices, c.indices);
    }
    EXPECT_EQ(mesh.vertices[0], (Vec3{0, 0, 0}));
    EXPECT_TRUE(mesh.IsValid());
  }
}

}  // namespace
