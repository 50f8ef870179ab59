/*
 * Computes the world box from the current transform on each call, so nothing cached can go stale.
 */
#include "host/render/box_collider_2d.h"

#include <cmath>

#include "host/scene/scene_object.h"

namespace host {

int BoxCollider2D::Layer() const { return Object().Layer(); }

Rect BoxCollider2D::WorldBounds() const {
  const Transform& transform = GetTransform();
  const Vec3 center = transform.TransformPoint(Vec3{offset_.x, offset_.y, 0.0f});
  const Vec3 scale = transform.LossyScale();
  // Mirroring makes the scale negative: size 2 at scale -3 still gives width 6.
  return Rect::FromCenter({center.x, center.y}, {std::fabs(size_.x * scale.x), std::fabs(size_.y * scale.y)});
}

}  // namespace host
