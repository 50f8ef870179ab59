#pragma once

#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class Scene;
}

namespace Kovra::Examples {

// Swaps the texture of its target for the current language's own picture when created
// and whenever the language is switched. The target is an interface image or a mesh
// renderer; a picture the language lacks leaves the old one in place.
class LocalizedAsset : public host::Component {
 public:
  host::Ref<host::Component> localizeTarget;

  void LocalizeAsset() { LocalizeAsset(localizeTarget.Get()); }
  static void LocalizeAsset(host::Component* target);
  // Every active LocalizedAsset of the scene.
  static void LocalizeAll(const host::Scene& scene);

 protected:
  void OnCreate() override { LocalizeAsset(); }
};

}  // namespace Kovra::Examples
