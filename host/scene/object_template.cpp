/*
 * Makes scene objects from a template by creating a root and running the builder, if set, on it.
 */
#include "host/scene/object_template.h"

#include "host/scene/scene.h"
#include "host/scene/scene_object.h"

namespace host {

SceneObject& ObjectTemplate::Instantiate(Scene& scene) const {
  SceneObject& copy = scene.CreateObject(CloneName());
  if (build) build(copy);
  return copy;
}

SceneObject& ObjectTemplate::Instantiate(Scene& scene, Vec3 position, Quat rotation, SceneObject* parent) const {
  SceneObject& copy = Instantiate(scene);
  // Set after the build, so these replace the builder's own root placement.
  copy.GetTransform().SetPosition(position);
  copy.GetTransform().SetRotation(rotation);
  if (parent != nullptr) copy.SetParent(parent, true);
  return copy;
}

}  // namespace host
