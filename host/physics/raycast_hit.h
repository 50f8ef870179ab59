#pragma once

#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/scene/ref.h"

namespace host {

class Collider;

// What a ray cast found: the point where the ray entered a collider's shape, the outward
// normal of the surface there, how far along the ray that is, and the collider. An empty
// record has no collider and a zero point.
struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  int faceIndex = 0;
  float distance = 0;
  Vec2 textureCoord;
  Ref<Collider> collider;
};

}  // namespace host
