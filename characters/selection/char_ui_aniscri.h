#pragma once

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "navigation/transit.h"

namespace host {
class SceneObject;
}  // namespace host

// A character picture of the home screen: it pops away whenever home is left for a
// screen other than the game, and stands whole again for the return.
class CharUIAniscri : public host::Component {
 public:
  // The picture that pops; set by the scene.
  host::Ref<host::SceneObject> character;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnTransUnit(Transit t);
};
