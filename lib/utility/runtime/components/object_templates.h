#pragma once

#include <functional>
#include <string>

#include "host/scene/scene.h"

namespace Kovra::Utils::G7782 {

// Stored object templates by name: the stand-in for loading a saved object and copying
// it. A template is a builder that gives a freshly created object its components,
// children and local transform. Main thread only.
class ObjectTemplates {
 public:
  using Builder = std::function<void(host::SceneObject& copy)>;

  static void Register(std::string name, Builder builder);
  static void Unregister(const std::string& name);
  static bool Has(const std::string& name);

  // A new object named after the template's last path part, under parent (or a root),
  // built by the template. A name without a template raises System::ArgumentException.
  static host::SceneObject& Instantiate(const std::string& name, host::Scene& scene,
                                        host::SceneObject* parent = nullptr);
};

}  // namespace Kovra::Utils::G7782
