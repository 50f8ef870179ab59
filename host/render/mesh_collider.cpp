#include "host/render/mesh_collider.h"

#include <cmath>

#include "host/scene/transform.h"

namespace host {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  shape_.clear();
  triangles_.clear();
  if (!mesh_) return;
  shape_ = mesh_->vertices;
  // A triangle naming a vertex the mesh lacks is no surface.
  for (size_t i = 0; i + 2 < mesh_->indices.size(); i += 3) {
    const uint32_t* corners = &mesh_->indices[i];
    if (corners[0] >= shape_.size() || corners[1] >= shape_.size() || corners[2] >= shape_.size()) continue;
    triangles_.insert(triangles_.end(), corners, corners + 3);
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

bool MeshCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  // In the shape's own space, as the box does: the world-to-local map is affine, so a point
  // at distance d along the world ray is at parameter d along the mapped one.
  const Transform& transform = GetTransform();
  const Vec3 origin = transform.InverseTransformPoint(ray.Origin());
  const Vec3 step = transform.InverseTransformPoint(ray.Origin() + ray.Direction()) - origin;
  if (!std::isfinite(origin.x + origin.y + origin.z + step.x + step.y + step.z)) return false;
  float nearest = maxDistance;
  size_t nearestTriangle = triangles_.size();
  for (size_t i = 0; i < triangles_.size(); i += 3) {
    // The crossing of a line and a triangle by barycentric coordinates.
    const Vec3& a = shape_[triangles_[i]];
    const Vec3 ab = shape_[triangles_[i + 1]] - a;
    const Vec3 ac = shape_[triangles_[i + 2]] - a;
    const Vec3 across = Vec3::Cross(step, ac);
    const float determinant = Vec3::Dot(ab, across);
    if (determinant == 0.0f) continue;  // parallel to the triangle, or a degenerate one
    const Vec3 fromA = origin - a;
    const float u = Vec3::Dot(fromA, across) / determinant;
    if (u < 0.0f || u > 1.0f) continue;
    const Vec3 upward = Vec3::Cross(fromA, ab);
    const float v = Vec3::Dot(step, upward) / determinant;
    if (v < 0.0f || u + v > 1.0f) continue;
    const float distance = Vec3::Dot(ac, upward) / determinant;
    if (distance < 0.0f || distance > nearest) continue;
    nearest = distance;
    nearestTriangle = i;
  }
  if (nearestTriangle == triangles_.size()) return false;

  const Vec3 a = transform.TransformPoint(shape_[triangles_[nearestTriangle]]);
  const Vec3 b = transform.TransformPoint(shape_[triangles_[nearestTriangle + 1]]);
  const Vec3 c = transform.TransformPoint(shape_[triangles_[nearestTriangle + 2]]);
  Vec3 normal = Vec3::Cross(b - a, c - a).Normalized();
  if (Vec3::Dot(normal, ray.Direction()) > 0.0f) normal = normal * -1.0f;
  hit.point = ray.GetPoint(nearest);
  hit.normal = normal;
  hit.distance = nearest;
  hit.faceIndex = static_cast<int>(nearestTriangle / 3);
  return true;
}

}  // namespace host
