// A mesh renderer's texture scale and offset: the draw list gets pieces cut along the
// tile edges, each with uvs inside the texture, together covering the mesh exactly.
#include <cmath>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "host/backend/draw_list.h"
#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/render/camera.h"
#include "host/render/draw_list_collector.h"
#include "host/render/mesh.h"
#include "host/scene/scene_object.h"

namespace {

using host::Vec2;

// Owns copies of the drawn geometry, because the draw list and the engine are gone once DrawQuad
// returns.
struct Drawn {
  std::vector<host::MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// Runs one textured 2 × 2 quad through the collector and returns the triangles it emits. The
// screen size and camera are the same for each call, so canvas areas from different calls can be
// compared.
Drawn DrawQuad(Vec2 scale, Vec2 offset) {
  host::Screen::SetSize(400, 400);
  host::Engine engine;
  host::SceneObject& camera = engine.GetScene().CreateObject("Main Camera");
  camera.SetTag(host::Camera::kMainCameraTag);
  camera.GetTransform().SetPosition({0, 0, -10});
  camera.AddComponent<host::Camera>();
  auto& renderer = engine.GetScene().CreateObject("quad").AddComponent<host::MeshRenderer>(host::Mesh::Quad({2, 2}));
  renderer.SetTexture("tile");
  renderer.SetTextureScale(scale);
  renderer.SetTextureOffset(offset);
  host::DrawListCollector collector;
  host::DrawList list;
  collector.Collect(engine.GetScene(), host::Screen::Size(), list);
  Drawn drawn;
  for (const host::DrawCommand& command : list.Commands()) {
    if (const auto* mesh = std::get_if<host::MeshCommand>(&command)) {
      const auto vertices = list.Vertices(mesh->vertices);
      const auto indices = list.Indices(mesh->indices);
      // Assigning replaces earlier data, so the result holds one mesh command, enough for a scene
      // with a single quad.
      drawn.vertices.assign(vertices.begin(), vertices.end());
      drawn.indices.assign(indices.begin(), indices.end());
    }
  }
  return drawn;
}

// Adds up triangle areas as half the absolute cross product, in canvas or uv space depending on
// pick. Winding does not matter; a gap lowers the sum and an overlap raises it.
double Area(const Drawn& drawn, Vec2 (*pick)(const host::MeshVertex&)) {
  double area = 0;
  for (size_t t = 0; t + 2 < drawn.indices.size(); t += 3) {
    const Vec2 a = pick(drawn.vertices[drawn.indices[t]]), b = pick(drawn.vertices[drawn.indices[t + 1]]),
               c = pick(drawn.vertices[drawn.indices[t + 2]]);
    area += std::fabs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x)) / 2;
  }
  return area;
}

TEST(TextureTilingTest, TiledUvsStayInsideTheTextureAndCoverTheMesh) {
  const Drawn plain = DrawQuad({1, 1}, {0, 0});
  // An untiled quad needs no cuts and stays two triangles, which makes its area the reference.
  ASSERT_EQ(plain.indices.size(), 6u);
  const double canvasArea = Area(plain, [](const host::MeshVertex& v) { return v.position; });
  // The uv area shown is scale x times scale y: 3 × 1 = 3 and 2 × 2 = 4. The third case stays
  // within one tile, spanning 0.335 to 0.665 and 0.17 to 0.83.
  const struct {
    Vec2 scale, offset;
    double tiles;  // how much of the texture is shown in all
  } cases[] = {{{3, 1}, {0, 0}, 3}, {{2, 2}, {0.5f, 0.25f}, 4}, {{0.33f, 0.66f}, {0.335f, 0.17f}, 0.33 * 0.66}};
  for (const auto& c : cases) {
    const Drawn drawn = DrawQuad(c.scale, c.offset);
    for (const host::MeshVertex& v : drawn.vertices) {
      EXPECT_GE(v.uv.x, -1e-5f);
      EXPECT_LE(v.uv.x, 1 + 1e-5f);
      EXPECT_GE(v.uv.y, -1e-5f);
      EXPECT_LE(v.uv.y, 1 + 1e-5f);
    }
    // Cutting must not change the covered area; the tolerance is a thousandth of it, since the
    // canvas area is measured in large units.
    EXPECT_NEAR(Area(drawn, [](const host::MeshVertex& v) { return v.position; }), canvasArea, 1e-3 * canvasArea)
        << c.scale.x;
    EXPECT_NEAR(Area(drawn, [](const host::MeshVertex& v) { return v.uv; }), c.tiles, 1e-4) << c.scale.x;
  }
  // An offset alone is measured from the bottom-left: a quarter up moves v down by a quarter.
  const Drawn shifted = DrawQuad({1, 1}, {0, 0.25f});
  // Starts at the top of the allowed range. The shifted v runs from −0.25 to 0.75 and is cut at 0,
  // so the lowest value is 0 and not −0.25.
  float lowest = 1;
  for (const host::MeshVertex& v : shifted.vertices) lowest = std::min(lowest, v.uv.y);
  EXPECT_NEAR(lowest, 0, 1e-5f);
}

}  // namespace
