/*
 * Checks how quads and host meshes become indexed vertex arrays, and what later passes do to those
 * arrays. Building MeshData from quads merges corners that agree in their data, while a host mesh
 * goes through OptimiseArrays explicitly. Smoothing, flipping, face removal and texture colouring
 * then change the arrays in place, and GetMesh turns them into a host mesh. The last test lets a
 * component merge a small object hierarchy during an engine frame.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/scene/scene_object.h"
#include "lib/utility/geometry/mesh/mesh_data.h"

namespace {

using namespace Kovra::Pemdra;
using host::Color;
using host::Vec3;

// Two unit quads side by side in the z = 0 plane, facing −z.
std::vector<MMQuad> TwoQuads(Color second) {
  // The quads meet along x = 1 with equal positions and normals there, so the second colour alone
  // decides whether those corners can merge.
  return {MMQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, Color::Red()),
          MMQuad({1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}, second)};
}

TEST(MMQuadTest, ArraysAndNormal) {
  const MMQuad quad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, Color::Red());
  // normalise((b − a) × (d − a)) = (0, 1, 0) × (1, 0, 0).
  EXPECT_EQ(quad.GetNormalArray(), std::vector<Vec3>(4, Vec3{0, 0, -1}));
  EXPECT_EQ(quad.GetVertexArray(), (std::vector<Vec3>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}));
  // The argument is the quad's place in a shared list: quad 2 starts at vertex 2 × 4 = 8, which is
  // added to the pattern 0, 1, 3, 3, 1, 2.
  EXPECT_EQ(quad.GetTrianglesArray(2), (std::vector<int>{8, 9, 11, 11, 9, 10}));
  // A quad writes six indices, so a three-element target must be refused.
  std::vector<int> small(3);
  EXPECT_THROW(quad.GetTrianglesArray(small, 0, 0), System::IndexOutOfRangeException);
  const auto quads = TwoQuads(Color::Red());
  EXPECT_TRUE(quads[0].SharesVertexWith(quads[1]));
  EXPECT_FALSE(quads[0].SharesVertexWith(MMQuad({5, 5, 5}, {5, 6, 5}, {6, 6, 5}, {6, 5, 5}, Color::Red())));
}

TEST(MeshDataTest, WeldingQuads) {
  MeshData empty(std::vector<MMQuad>{});
  EXPECT_TRUE(empty.Triangles().empty());
  EXPECT_TRUE(empty.Vertices().empty());
  MeshData same(TwoQuads(Color::Red()));
  // Eight corners less the two merged on the shared edge. The triangle list keeps its 2 × 6
  // entries and just points at fewer vertices.
  EXPECT_EQ(same.Vertices().size(), 6u);
  EXPECT_EQ(same.Triangles().size(), 12u);
  MeshData different(TwoQuads(Color::Blue()));
  // Red and blue corners differ at x = 1, so nothing merges.
  EXPECT_EQ(different.Vertices().size(), 8u);
  EXPECT_EQ(different.Uv(), std::vector<host::Vec2>(8, host::Vec2{}));
  const auto mesh = same.GetMesh(true, true, true);
  EXPECT_TRUE(mesh->IsValid());
  EXPECT_EQ(mesh->vertices.size(), 6u);
  EXPECT_EQ(mesh->colors.front(), (host::Color32{255, 0, 0, 255}));
  EXPECT_EQ(mesh->normals, same.Normals());
  // The expected box is grown from the vertices themselves, starting at the first one so that the
  // origin is not pulled in by default.
  host::Bounds box = host::Bounds::FromMinMax(same.Vertices().front(), same.Vertices().front());
  for (const host::Vec3& v : same.Vertices()) box.Encapsulate(v);
  EXPECT_EQ(mesh->bounds.Min(), box.Min());
  EXPECT_EQ(mesh->bounds.Max(), box.Max());
  EXPECT_TRUE(same.GetMesh(false, false, false)->normals.empty());
}

TEST(MeshDataTest, FromHostMeshAndDefaults) {
  const auto quad = host::Mesh::Quad({2, 2});
  MeshData data(*quad);
  EXPECT_EQ(data.Vertices().size(), 4u);
  EXPECT_TRUE(data.Colors().empty());
  data.OptimiseArrays();
  EXPECT_EQ(data.Vertices().size(), 4u);
  // The source mesh has no colours, so those the pass produces are the white default.
  for (const Color& c : data.Colors()) EXPECT_TRUE(c == Color::White());
  host::Mesh broken = *quad;
  // Three more indices keep the list a whole number of triangles, so the fault is index 9 on a
  // mesh of four vertices. The constructor accepts it; OptimiseArrays throws.
  broken.indices.push_back(9);
  broken.indices.push_back(0);
  broken.indices.push_back(1);
  MeshData bad(broken);
  EXPECT_THROW(bad.OptimiseArrays(), System::IndexOutOfRangeException);
}

TEST(MeshDataTest, NormalsAndFaceRemoval) {
  // A corner of a cube split per face: three normals at one position.
  MeshData corner(std::vector<MMQuad>{MMQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, Color::Red()),
                                      MMQuad({0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, Color::Red()),
                                      MMQuad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, Color::Red())});
  const size_t count = corner.Normals().size();
  corner.SmoothNormals();
  int diagonal = 0;
  for (size_t i = 0; i < count; ++i) {
    if (corner.Vertices()[i] == Vec3::Zero()) {
      // The three faces have normals (0, 0, −1), (−1, 0, 0) and (0, −1, 0); their sum is (−1, −1,
      // −1) before normalising.
      EXPECT_EQ(corner.Normals()[i], Vec3(Vec3{-1, -1, -1}.Normalized()));
      ++diagonal;
    }
  }
  // Smoothing shares the normal but keeps the three vertices separate. The count also proves that
  // the check inside the loop ran.
  EXPECT_EQ(diagonal, 3);

  MeshData two(TwoQuads(Color::Blue()));
  // A zero direction matches no face. The faces point along −z, so +z removes nothing either until
  // FlipNormals turns them round.
  two.RemoveFacesAlongNormal({0, 0, 0});
  EXPECT_EQ(two.Triangles().size(), 12u);
  two.RemoveFacesAlongNormal({0, 0, 1});
  EXPECT_EQ(two.Triangles().size(), 12u);
  two.FlipNormals();
  EXPECT_EQ(two.Normals()[0], (Vec3{0, 0, 1}));
  two.RemoveFacesAlongNormal({0, 0, 1});
  EXPECT_TRUE(two.Triangles().empty());

  EXPECT_FALSE(MMTriIndexes(1, 2, 3).Contains(std::vector<int>{}));
  EXPECT_TRUE(MMTriIndexes(1, 2, 3).Contains(std::vector<int>{7, 3}));
  const VertexData a({0, 0, 0}, {0, 1, 0}, {}, Color::White()), b({1, 0, 0}, {0, 1, 0}, {}, Color::White()),
      c({2, 0, 0}, {0, 1, 0}, {}, Color::White());
  // An edge is the same in both directions, but having one end in common is not enough.
  EXPECT_TRUE(MMEdge(a, b).Shared(MMEdge(b, a)));
  EXPECT_FALSE(MMEdge(a, b).Shared(MMEdge(b, c)));
}

TEST(MeshDataTest, ColoursFromATexture) {
  MeshData data(TwoQuads(Color::Red()));
  host::FrameImage texture{2, 2, {{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, {4, 4, 4, 255}}};
  data.SetVertexColorsFromTexture(texture);
  // Every quad uv is (0, 0): the bottom-left pixel, which is the last row's first.
  for (const Color& c : data.Colors()) EXPECT_TRUE(c == (host::Color32{3, 3, 3, 255}).ToColor());
  // Texture coordinates far outside, or not numbers, land on an edge pixel.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Rows are stored top first, so large u and v give the top-right pixel 2, and NaN behaves like 0
  // and gives the bottom-left pixel 3.
  const struct {
    host::Vec2 uv;
    host::Color32 pixel;
  } edges[] = {{{1e30f, 1e30f}, {2, 2, 2, 255}}, {{-1e30f, 1e30f}, {1, 1, 1, 255}}, {{nan, nan}, {3, 3, 3, 255}}};
  for (const auto& edge : edges) {
    host::Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.uv.assign(3, edge.uv);
    mesh.indices = {0, 1, 2};
    MeshData far(mesh);
    far.OptimiseArrays();
    far.SetVertexColorsFromTexture(texture);
    EXPECT_TRUE(far.Colors()[0] == edge.pixel.ToColor()) << edge.uv.x << ", " << edge.uv.y;
  }
}

TEST(MMCombinedMeshTest, MergesTheMeshesUnderRoot) {
  host::Engine engine;
  host::SceneObject& root = engine.GetScene().CreateObject("root");
  root.AddComponent<host::MeshRenderer>(host::Mesh::Quad({1, 1}));
  host::SceneObject& part = engine.GetScene().CreateObject("part", &root);
  part.GetTransform().SetLocalPosition({3, 0, 0});
  part.AddComponent<host::MeshRenderer>(host::Mesh::Quad({1, 1}));
  // The holder sits outside root, so it stays active when the merge switches root off.
  host::SceneObject& holder = engine.GetScene().CreateObject("combined");
  auto& combined = holder.AddComponent<MMCombinedMesh>();
  combined.root = &root;
  engine.StepFrame(0.02f);
  EXPECT_FALSE(root.ActiveSelf());
  // The test adds no MeshRenderer to the holder; the one found here comes from the merge.
  const auto& mesh = holder.GetComponent<host::MeshRenderer>()->GetMesh();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->vertices.size(), 8u);
  EXPECT_EQ(mesh->indices.size(), 12u);
  // Vertex 4 is the first of the second quad: its corner (−0.5, −0.5) moved by the part's x offset
  // of 3.
  EXPECT_EQ(mesh->vertices[4], (Vec3{2.5f, -0.5f, 0}));
  EXPECT_TRUE(mesh->IsValid());
}

}  // namespace
