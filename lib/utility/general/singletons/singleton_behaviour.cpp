/*
 * Creates scene objects from templates for the singleton registry.
 */
#include "lib/utility/general/singletons/singleton_behaviour.h"

namespace Kovra::Utils::X32556 {

host::SceneObject& InstantiateTemplate(const SceneObjectTemplate& objectTemplate) {
  host::SceneObject& copy = host::Engine::Current().GetScene().CreateObject(objectTemplate.CloneName());
  if (objectTemplate.build) objectTemplate.build(copy);
  // Renamed only after the build, so components created during it still see the clone name.
  copy.SetName(objectTemplate.name);
  return copy;
}

}  // namespace Kovra::Utils::X32556
