/*
 * Keeps mesh data consistent and draws it, repeating the texture where a material tiles it. Render
 * checks the mesh, then maps its vertices to the canvas with tint and uvs into the scratch
 * buffers. An untiled mesh goes to the draw list with its own indices. A tiled one goes through
 * RenderTiled, which cuts its triangles with Clip and builds new vertices and indices.
 */
#include "host/render/mesh.h"

#include <algorithm>
#include <cmath>

#include "host/log/log.h"
#include "host/scene/transform.h"

namespace host {

bool Mesh::IsValid() const {
  if (!colors.empty() && colors.size() != vertices.size()) return false;
  if (!uv.empty() && uv.size() != vertices.size()) return false;
  if (!normals.empty() && normals.size() != vertices.size()) return false;
  if (indices.size() % 3 != 0) return false;
  const size_t count = vertices.size();
  // Render and RenderTiled index the vertex lists without checks of their own, so they depend on
  // this holding.
  return std::all_of(indices.begin(), indices.end(), [count](uint32_t i) { return i < count; });
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = Bounds{};
    return;
  }
  // Starts from a real vertex, because a default box would pull the origin into the bounds of a
  // mesh that lies away from it.
  bounds = Bounds::FromMinMax(vertices.front(), vertices.front());
  for (const Vec3& v : vertices) bounds.Encapsulate(v);
}

// Indices and per-vertex lists stay as they were, so a new vertex count that no longer matches a
// filled list makes IsValid false.
void Mesh::SetVertices(std::vector<Vec3> newVertices) {
  vertices = std::move(newVertices);
  RecalculateBounds();
  ++revision;
}

std::shared_ptr<Mesh> Mesh::Quad(Vec2 size) {
  auto mesh = std::make_shared<Mesh>();
  const float hx = size.x * 0.5f;
  const float hy = size.y * 0.5f;
  mesh->vertices = {{-hx, -hy, 0.0f}, {hx, -hy, 0.0f}, {hx, hy, 0.0f}, {-hx, hy, 0.0f}};
  // Texture coordinates run from the top-left, the way the draw list reads them.
  mesh->uv = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

namespace {

// A corner of a triangle being cut along the texture's tile edges.
struct Corner {
  Vec2 position;
  Color color;
  Vec2 uv;
};

// One t for all three values keeps colour and uv in step with the position along the cut edge.
Corner Mix(const Corner& a, const Corner& b, float t) {
  return {Vec2::LerpUnclamped(a.position, b.position, t), Color::LerpUnclamped(a.color, b.color, t),
          Vec2::LerpUnclamped(a.uv, b.uv, t)};
}

float Along(const Corner& c, int axis) { return axis == 0 ? c.uv.x : c.uv.y; }

// The part of the polygon where the uv along the axis, times sign, is at least edge·sign.
void Clip(std::vector<Corner>& polygon, std::vector<Corner>& out, int axis, float edge, float sign) {
  out.clear();
  // With edge 2 and sign 1 this keeps uvs from 2 up; with edge 3 and sign -1, uvs up to 3. A
  // corner exactly on the edge counts as inside either way.
  const auto inside = [&](const Corner& c) { return (Along(c, axis) - edge) * sign >= 0.0f; };
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Corner& a = polygon[i];
    const Corner& b = polygon[(i + 1) % polygon.size()];
    if (inside(a)) out.push_back(a);
    // The side a to b crosses the edge, so the cut point is added: from 0.5 to 2.5 with edge 1, t
    // is 0.25. The divisor cannot be zero, since corners on different sides have different uvs.
    if (inside(a) != inside(b)) out.push_back(Mix(a, b, (edge - Along(a, axis)) / (Along(b, axis) - Along(a, axis))));
  }
  // The result ends up in polygon, and the old storage in out is ready for the next cut.
  polygon.swap(out);
}

// Past this many tiles under one triangle the texture is stretched rather than repeated.
constexpr float kMaxTilesPerTriangle = 4096.0f;

}  // namespace

void MeshRenderer::Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const {
  if (!mesh_ || mesh_->indices.empty() || color_.a <= 0.0f) return;
  if (!mesh_->IsValid()) {
    if (!reportedInvalid_) Log::Warning("Mesh with mismatched vertex data or indices; not drawn", Name());
    reportedInvalid_ = true;
    return;
  }
  const Transform& transform = GetTransform();
  scratch.vertices.clear();
  const bool tiled = !texture_.empty() && !mesh_->uv.empty() &&
                     (textureScale_ != Vec2{1.0f, 1.0f} || textureOffset_ != Vec2{0.0f, 0.0f});
  for (size_t i = 0; i < mesh_->vertices.size(); ++i) {
    const Color vertexColor = mesh_->colors.empty() ? Color::White() : mesh_->colors[i].ToColor();
    MeshVertex vertex;
    vertex.position = view.ToCanvas(transform.TransformPoint(mesh_->vertices[i]));
    vertex.color = Color32::FromColor(vertexColor * color_);
    vertex.uv = mesh_->uv.empty() ? Vec2{} : mesh_->uv[i];
    // Scaled and offset from the bottom-left, while the draw list reads from the top-left.
    if (tiled) {
      // With a y scale of 2 and no offset, the bottom (1) stays at 1 and the top (0) goes to -1,
      // two tiles in all.
      vertex.uv = {vertex.uv.x * textureScale_.x + textureOffset_.x,
                   1.0f - ((1.0f - vertex.uv.y) * textureScale_.y + textureOffset_.y)};
    }
    scratch.vertices.push_back(vertex);
  }
  if (tiled) {
    RenderTiled(list, scratch);
    return;
  }
  list.AddMesh(scratch.vertices, mesh_->indices, texture_, blend_);
}

}  // namespace host

namespace host {

// Each triangle is cut along the tile edges it spans, and each piece takes its uvs less
// its tile's corner, so every backend shows the texture repeated.
void MeshRenderer::RenderTiled(DrawList& list, RenderScratch& scratch) const {
  // A copy, because scratch.vertices is cleared next and refilled with the cut pieces.
  const std::vector<MeshVertex> source = scratch.vertices;
  scratch.vertices.clear();
  scratch.indices.clear();
  std::vector<Corner> polygon, spare;
  const auto emit = [&](const std::vector<Corner>& piece, Vec2 tile) {
    const uint32_t base = static_cast<uint32_t>(scratch.vertices.size());
    for (const Corner& c : piece) scratch.vertices.push_back({c.position, Color32::FromColor(c.color), c.uv - tile});
    // A fan from the piece's first corner: four corners give (0, 1, 2) and (0, 2, 3), shifted by
    // base.
    for (uint32_t k = 1; k + 1 < piece.size(); ++k) scratch.indices.insert(scratch.indices.end(), {base, base + k, base + k + 1});
  };
  for (size_t t = 0; t + 2 < mesh_->indices.size(); t += 3) {
    std::vector<Corner> corners;
    for (size_t k = 0; k < 3; ++k) {
      const MeshVertex& v = source[mesh_->indices[t + k]];
      corners.push_back({v.position, v.color.ToColor(), v.uv});
    }
    float lowU = corners[0].uv.x, highU = lowU, lowV = corners[0].uv.y, highV = lowV;
    for (const Corner& c : corners) {
      lowU = std::min(lowU, c.uv.x);
      highU = std::max(highU, c.uv.x);
      lowV = std::min(lowV, c.uv.y);
      highV = std::max(highV, c.uv.y);
    }
    const float firstU = std::floor(lowU), firstV = std::floor(lowV);
    // Uvs from 0.5 to 2.25 span three columns, 0 to 3. The minimum of 1 is for a triangle whose
    // uvs all sit on one whole number, where the difference is 0.
    const float columns = std::max(1.0f, std::ceil(highU) - firstU), rows = std::max(1.0f, std::ceil(highV) - firstV);
    // Decided before the loops, as each tile costs four cuts and an infinite count would never
    // finish.
    if (!std::isfinite(columns * rows) || columns * rows > kMaxTilesPerTriangle) {
      emit(corners, {});
      continue;
    }
    for (float u = firstU; u < firstU + columns; u += 1.0f) {
      for (float v = firstV; v < firstV + rows; v += 1.0f) {
        polygon = corners;
        Clip(polygon, spare, 0, u, 1.0f);
        Clip(polygon, spare, 0, u + 1.0f, -1.0f);
        Clip(polygon, spare, 1, v, 1.0f);
        Clip(polygon, spare, 1, v + 1.0f, -1.0f);
        // Fewer than three corners enclose no area, so the triangle has nothing to show in this
        // tile.
        if (polygon.size() >= 3) emit(polygon, {u, v});
      }
    }
  }
  list.AddMesh(scratch.vertices, scratch.indices, texture_, blend_);
}

}  // namespace host
