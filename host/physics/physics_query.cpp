/*
 * Finds the nearest hit by asking each enrolled collider in turn and shrinking the reach to the
 * best distance so far.
 */
#include "host/physics/physics_query.h"

#include "host/render/box_collider.h"
#include "host/scene/scene.h"

namespace host {

bool Physics::Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  hit = RaycastHit{};
  RaycastHit nearest;
  bool found = false;
  scene.ForEachEnrolled<Collider>([&](Collider& collider) {
    const int layer = collider.Object().Layer();
    // Shifting a 32-bit value by 32 or more is undefined, so the range test must come first.
    if (layer < 0 || layer >= 32 || (layerMask & (uint32_t{1} << layer)) == 0) return;
    RaycastHit candidate;
    // Strictly nearer only: of colliders met at the same distance the first one stays.
    const float reach = found ? nearest.distance : maxDistance;
    // A box accepts a distance equal to the reach, so ties are dropped here.
    if (collider.Raycast(ray, reach, candidate) && (!found || candidate.distance < nearest.distance)) {
      nearest = candidate;
      nearest.collider = &collider;
      found = true;
    }
  });
  if (found) hit = nearest;
  return found;
}

}  // namespace host
