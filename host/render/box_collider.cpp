#include "host/render/box_collider.h"

#include <cmath>
#include <limits>
#include <utility>

#include "host/scene/transform.h"

namespace host {

Bounds BoxCollider::WorldBounds() const {
  const Transform& transform = GetTransform();
  const Vec3 half = size_ * 0.5f;
  Bounds bounds{transform.TransformPoint(center_), {}};
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 local{center_.x + ((corner & 1) ? half.x : -half.x), center_.y + ((corner & 2) ? half.y : -half.y),
                     center_.z + ((corner & 4) ? half.z : -half.z)};
    bounds.Encapsulate(transform.TransformPoint(local));
  }
  return bounds;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  // In the box's own space the box is axis-aligned. The world-to-local map is affine, so
  // a point at distance d along the world ray is at parameter d along the mapped one.
  const Transform& transform = GetTransform();
  const Vec3 origin = transform.InverseTransformPoint(ray.Origin());
  const Vec3 step = transform.InverseTransformPoint(ray.Origin() + ray.Direction()) - origin;
  const float origins[3] = {origin.x, origin.y, origin.z};
  const float steps[3] = {step.x, step.y, step.z};
  const float centres[3] = {center_.x, center_.y, center_.z};
  const float halves[3] = {std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f, std::fabs(size_.z) * 0.5f};
  float entry = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int entryAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (!std::isfinite(origins[axis]) || !std::isfinite(steps[axis])) return false;  // a box squashed flat by scale
    const float low = centres[axis] - halves[axis] - origins[axis];
    const float high = centres[axis] + halves[axis] - origins[axis];
    if (steps[axis] == 0.0f) {
      if (low > 0.0f || high < 0.0f) return false;  // parallel to the faces and outside them
      continue;
    }
    float near = low / steps[axis];
    float far = high / steps[axis];
    if (near > far) std::swap(near, far);
    if (near > entry) {
      entry = near;
      entryAxis = axis;
    }
    if (far < exit) exit = far;
    if (entry > exit) return false;
  }
  if (entryAxis < 0 || entry < 0.0f || entry > maxDistance) return false;

  // The face's normal in world space: across two of its edges, turned against the ray.
  const Vec3 local = origin + step * entry;
  const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  Vec3 edges[2];
  for (int i = 0, axis = 0; axis < 3; ++axis) {
    if (axis != entryAxis) edges[i++] = transform.TransformPoint(local + axes[axis]) - transform.TransformPoint(local);
  }
  Vec3 normal = Vec3::Cross(edges[0], edges[1]).Normalized();
  if (Vec3::Dot(normal, ray.Direction()) > 0.0f) normal = normal * -1.0f;

  hit.point = ray.GetPoint(entry);
  hit.normal = normal;
  hit.distance = entry;
  return true;
}

}  // namespace host
