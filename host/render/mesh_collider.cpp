#include "host/render/mesh_collider.h"

#include "host/scene/transform.h"

namespace host {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  if (mesh_) {
    shape_ = mesh_->vertices;
  } else {
    shape_.clear();
  }
}

Bounds MeshCollider::WorldBounds() const {
  const Transform& transform = GetTransform();
  if (shape_.empty()) return Bounds{transform.Position(), {}};
  const Vec3 first = transform.TransformPoint(shape_.front());
  Bounds bounds = Bounds::FromMinMax(first, first);
  for (const Vec3& vertex : shape_) bounds.Encapsulate(transform.TransformPoint(vertex));
  return bounds;
}

}  // namespace host
