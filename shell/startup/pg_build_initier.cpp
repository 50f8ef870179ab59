/*
 * Copies the component's configured build state into the static that the analytics step reads, and
 * shows the developer objects in Development alone. On creation this happens before the component
 * is published.
 */
#include "shell/startup/pg_build_initier.h"

#include "core/keeper/keeper.h"
#include "services/devtools/debug_panel_setup.h"

void PGBuildInitier::OnCreate() {
  Initialize();
  Morvane::Library::Keeper::Keeper::KeeperPush(this);
  Morvane::Library::Keeper::Keeper::PushAs<IBuildStateSource>(this);
}

void PGBuildInitier::Initialize() {
  // The two names differ only in the first letter: the static is on the left, this component's
  // member on the right.
  StateOfBuild = stateOfBuild;
  switch (stateOfBuild) {
    case BuildState::Development:
      DebugPanelSetup::SetUp();
      SetDevObjectsActive(true);
      break;
    case BuildState::DevTrackSimulateProduction:
    case BuildState::Beta:
    case BuildState::Production:
      SetDevObjectsActive(false);
      break;
  }
}

void PGBuildInitier::SetDevObjectsActive(bool active) {
  if (host::SceneObject* devObjects = OnlyDevStuffGo.Get()) devObjects->SetActive(active);
}
