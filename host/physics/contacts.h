#pragma once

#include <vector>

#include "host/math/vec3.h"

namespace host {

// Where two colliders touched, and the surface normal there.
struct ContactPoint {
  Vec3 point;
  Vec3 normal;
};

// The contacts of one collision, in the order the physics reported them.
struct Collision {
  std::vector<ContactPoint> contacts;
};

}  // namespace host
