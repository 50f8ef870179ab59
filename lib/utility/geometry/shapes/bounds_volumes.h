#pragma once

#include <string>
#include <vector>

#include "host/math/bounds.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class Transform;
}

namespace Kovra::Pemdra {

class MMLine3D;

// A box or a sphere that follows its object: the box's centre is the object's position
// as of creation, enabling and the end of every frame.
class MMBounds : public host::Component {
 public:
  enum class BoundsType { AABB = 0, Sphere = 1 };

  BoundsType type = BoundsType::AABB;
  host::Bounds bounds;
  float radius = 0.0f;

  host::Vec3 Center() const;
  void SetCenter(host::Vec3 center);
  host::Vec3 Extents() const { return bounds.extents; }
  void SetExtents(host::Vec3 extents) { bounds.extents = extents; }
  host::Bounds GetBounds() const { return bounds; }
  void UpdateBounds();
  host::Vec3 GetRandomPoint() const;
  bool Contains(const host::Transform& t) const;
  bool Contains(host::Vec3 p) const;
  // Whether the two volumes touch or overlap.
  bool Contains(const MMBounds& checkBounds) const;
  // Whether the segment meets the volume; hit is the first point of the segment in it.
  bool Contains(const MMLine3D& line3D, host::Vec3& hit) const;
  host::Vec3 GetClosestPointOnBounds(host::Vec3 p) const;
  host::Vec3 GetClosestPointInOrOnBounds(host::Vec3 p) const;
  host::Vec3 GetClosestPointAABB(host::Vec3 p) const;
  float ClosestDist(host::Vec3 p, host::Vec3 centerDelta, host::Vec3 extents, float& closestDist,
                    host::Vec3& closestDelta) const;
  std::string ToString() const;
  void OnDrawGizmosSelected() const;

 protected:
  void OnCreate() override { UpdateBounds(); }
  void OnEnable() override { UpdateBounds(); }
  void OnLateUpdate() override { UpdateBounds(); }
};

namespace BoundsExtensions {

host::Vec3 StayInBounds(host::Vec3 point, const host::Bounds& bound);
host::Bounds Union(const host::Bounds& a, const host::Bounds& b);
// The world box around every mesh drawn by the transform's object and its children.
host::Bounds BoundsForTransform(const host::Transform& transform);

}  // namespace BoundsExtensions

// A convex area on the XZ plane bounded by a closed chain of transforms, with one
// transform known to lie inside it. Once any of them is destroyed nothing is inside.
class MMTransformEnclosedArea : public host::Component {
 public:
  std::vector<host::Ref<host::Transform>> transforms;
  host::Ref<host::Transform> inside;

  bool IsInside(const host::Transform& t) const;
  bool IsInside(host::Vec3 v) const;
};

}  // namespace Kovra::Pemdra
