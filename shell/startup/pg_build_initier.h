#pragma once

#include "registry/types/build_state.h"
#include "core/initers/i_initer.h"
#include "host/scene/component.h"
#include "services/devtools/build_state_source.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"

// The build state step: makes the configured build state the state of the run and
// switches the developer-only objects on or off. It runs when the component is created
// (and publishes the component) and again as a step of the sequence; both runs do the
// same, and the debug panel is set up only once.
class PGBuildInitier : public host::Component, public IStartupStep, public IBuildStateSource {
 public:
  BuildState stateOfBuild = kDefaultBuildState;
  host::Ref<host::SceneObject> OnlyDevStuffGo;

  static inline BuildState StateOfBuild = kDefaultBuildState;

  void Initialize() override;
  BuildState ConfiguredBuildState() const override { return stateOfBuild; }
  StartupStep Step() const override { return StartupStep::BuildState; }

 protected:
  void OnCreate() override;

 private:
  void SetDevObjectsActive(bool active);
};
