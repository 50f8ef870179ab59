#pragma once

#include <cstdint>
#include <limits>

#include "host/math/ray.h"
#include "host/physics/raycast_hit.h"

namespace host {

class Scene;

// Queries against the 3D colliders of a scene. Only enabled colliders on active objects
// take part, each tested against its own shape (a turned box is hit as the turned box,
// not as the axis-aligned box around it).
class Physics {
 public:
  // The built-in layer that ray casts leave out by default.
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr uint32_t kDefaultRaycastLayers = ~(uint32_t{1} << kIgnoreRaycastLayer);

  // The first collider the ray enters within maxDistance, on a layer of layerMask: the
  // nearest one, with the point, the normal of the face entered and the distance. A
  // collider whose shape holds the ray's origin is not entered, so it is not hit. False
  // with an empty hit when nothing is hit.
  static bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      uint32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace host
