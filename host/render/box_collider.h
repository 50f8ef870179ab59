#pragma once

#include "host/math/bounds.h"
#include "host/math/ray.h"
#include "host/math/vec3.h"
#include "host/physics/raycast_hit.h"
#include "host/scene/component.h"

namespace host {

// A 3D collision volume of an object: what debug drawing, bounds fitting and picking
// need of it is its box in world space; ray casts test its own shape.
class Collider : public Component {
 public:
  // The scene keeps the live colliders on a roll, so a query visits them without a list.
  using RollKind = Collider;

  virtual Bounds WorldBounds() const = 0;
  // Where the ray enters this collider's shape within maxDistance: the point, the outward
  // normal of the face entered and the distance (the caller names the collider). A ray
  // starting inside the shape does not enter it. Leaves hit alone on a miss.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
};

// A box in the object's local space: centre and size, placed by the transform. The world
// box is the axis-aligned box around the placed corners.
class BoxCollider final : public Collider {
 public:
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center) { center_ = center; }
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size) { size_ = size; }

  Bounds WorldBounds() const override;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

 private:
  Vec3 center_{};
  Vec3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace host
