#include "host/render/mesh.h"

#include <algorithm>

#include "host/log/log.h"
#include "host/scene/transform.h"

namespace host {

bool Mesh::IsValid() const {
  if (!colors.empty() && colors.size() != vertices.size()) return false;
  if (!uv.empty() && uv.size() != vertices.size()) return false;
  if (indices.size() % 3 != 0) return false;
  const size_t count = vertices.size();
  return std::all_of(indices.begin(), indices.end(), [count](uint32_t i) { return i < count; });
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

void MeshRenderer::Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const {
  if (!mesh_ || mesh_->indices.empty() || color_.a <= 0.0f) return;
  if (!mesh_->IsValid()) {
    if (!reportedInvalid_) Log::Warning("Mesh with mismatched vertex data or indices; not drawn", Name());
    reportedInvalid_ = true;
    return;
  }
  const Transform& transform = GetTransform();
  scratch.vertices.clear();
  for (size_t i = 0; i < mesh_->vertices.size(); ++i) {
    const Color vertexColor = mesh_->colors.empty() ? Color::White() : mesh_->colors[i].ToColor();
    MeshVertex vertex;
    vertex.position = view.ToCanvas(transform.TransformPoint(mesh_->vertices[i]));
    vertex.color = Color32::FromColor(vertexColor * color_);
    vertex.uv = mesh_->uv.empty() ? Vec2{} : mesh_->uv[i];
    scratch.vertices.push_back(vertex);
  }
  list.AddMesh(scratch.vertices, mesh_->indices, texture_, blend_);
}

}  // namespace host
