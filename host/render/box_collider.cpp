#include "host/render/box_collider.h"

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

}  // namespace host
