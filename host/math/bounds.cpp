#include "host/math/bounds.h"

#include <algorithm>
#include <utility>

#include "host/math/scalar.h"

namespace host {

bool Bounds::IntersectRay(const Ray& ray, float& t) const {
  // Slab test over the infinite line: intersect the parameter ranges in which the
  // line is between each pair of faces.
  const Vec3 origin = ray.Origin();
  const Vec3 direction = ray.Direction();
  const Vec3 min = Min();
  const Vec3 max = Max();
  const float origins[3] = {origin.x, origin.y, origin.z};
  const float directions[3] = {direction.x, direction.y, direction.z};
  const float mins[3] = {min.x, min.y, min.z};
  const float maxes[3] = {max.x, max.y, max.z};
  t = 0.0f;
  float entry = -Scalar::kInfinity;
  float exit = Scalar::kInfinity;
  for (int axis = 0; axis < 3; ++axis) {
    if (directions[axis] == 0.0f) {
      // Parallel to this pair of faces: the line is between them everywhere or nowhere.
      if (origins[axis] < mins[axis] || origins[axis] > maxes[axis]) return false;
      continue;
    }
    float near = (mins[axis] - origins[axis]) / directions[axis];
    float far = (maxes[axis] - origins[axis]) / directions[axis];
    if (near > far) std::swap(near, far);
    entry = std::max(entry, near);
    exit = std::min(exit, far);
    if (entry > exit) return false;
  }
  // A zero direction (a degenerate ray) constrains no axis: it is a point, at distance 0.
  t = entry == -Scalar::kInfinity ? 0.0f : entry;
  return true;
}

}  // namespace host
