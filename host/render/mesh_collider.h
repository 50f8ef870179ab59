#pragma once

#include <memory>
#include <vector>

#include "host/render/box_collider.h"
#include "host/render/mesh.h"

namespace host {

// A collision shape made from a mesh when the mesh is set: the shape keeps the vertices
// the mesh had then, so later edits of the mesh reach it only when the mesh is set again.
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

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<Vec3> shape_;
};

}  // namespace host
