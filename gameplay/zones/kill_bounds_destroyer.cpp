/*
 * Compares the name of the exited trigger's object, so leaving other triggers changes nothing.
 */
#include "gameplay/zones/kill_bounds_destroyer.h"

#include "host/scene/scene.h"
#include "host/scene/scene_object.h"

void KillBoundsDestroyer::OnTriggerExit2D(host::BoxCollider2D& other) {
  if (other.Object().Name() == KillBoundsName) GetScene().Destroy(Object());
}
