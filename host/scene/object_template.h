#pragma once

#include <functional>
#include <string>

#include "host/math/quat.h"
#include "host/math/vec3.h"

namespace host {

class Scene;
class SceneObject;

// A stored object to make copies of, the stand-in for a saved object: its name and a
// builder that gives a fresh object the template's components, children and local
// placement. Main thread only.
struct ObjectTemplate {
  std::string name;
  std::function<void(SceneObject& copy)> build;

  // What a copy is called unless its maker renames it.
  std::string CloneName() const { return name + "(Clone)"; }

  // A built copy named CloneName(), a root placed where the builder puts it. Its
  // components run their creation while it is built.
  SceneObject& Instantiate(Scene& scene) const;
  // The same, then placed at this world position and rotation and put under parent (or
  // left a root) with that world placement kept.
  SceneObject& Instantiate(Scene& scene, Vec3 position, Quat rotation, SceneObject* parent = nullptr) const;
};

}  // namespace host
