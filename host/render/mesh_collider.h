#pragma once

#include <memory>
#include <vector>

#include "host/render/box_collider.h"
#include "host/render/mesh.h"

namespace host {

// A collision shape made from a mesh when the mesh is set: the shape keeps the vertices
// and triangles the mesh had then, so later edits of the mesh reach it only when the mesh
// is set again. Both sides of every triangle are surface.
class MeshCollider final : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

  const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
  // None leaves no shape.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

  // The box around the shape's vertices placed by the transform; without a shape, an
  // empty box at the object's position.
  Bounds WorldBounds() const override;
  // The nearest triangle the ray crosses; the face index is that triangle's.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<Vec3> shape_;
  std::vector<uint32_t> triangles_;
};

}  // namespace host
