/*
 * Checks which build state applies by default and that Initialize carries the chosen state to the
 * static copy, the developer objects and the debug panel.
 */
#include <gtest/gtest.h>

#include "core/keeper/keeper.h"
#include "shell/startup/pg_build_initier.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "services/devtools/debug_panel_setup.h"

namespace {

TEST(BuildStateTest, UnconfiguredBuildIsAProductionBuild) {
#if defined(VEMTO_DEVELOPER_BUILD) && VEMTO_DEVELOPER_BUILD
  EXPECT_EQ(kDefaultBuildState, BuildState::Development);
#else
  EXPECT_EQ(kDefaultBuildState, BuildState::Production);
  EXPECT_EQ(PGBuildInitier::StateOfBuild, BuildState::Production);
#endif
}

TEST(BuildStateTest, StateSwitchesTheDeveloperObjects) {
  host::Engine engine;
  host::Scene& scene = engine.GetScene();
  host::SceneObject& devObjects = scene.CreateObject("OnlyDev");
  auto& build = scene.CreateObject("Build").AddComponent<PGBuildInitier>();
  EXPECT_EQ(Morvane::Library::Keeper::Keeper::Get<PGBuildInitier>(), &build) << "published when created";
  build.OnlyDevStuffGo = &devObjects;

  // Differs from plain production in name, but must hide the developer objects and leave the panel
  // unset just the same.
  build.stateOfBuild = BuildState::DevTrackSimulateProduction;
  build.Initialize();
  EXPECT_EQ(PGBuildInitier::StateOfBuild, BuildState::DevTrackSimulateProduction);
  EXPECT_FALSE(devObjects.ActiveSelf());
  EXPECT_FALSE(DebugPanelSetup::IsSetUp());

  build.stateOfBuild = BuildState::Development;
  build.Initialize();
  // Repeating the step must be harmless and leave everything switched on.
  build.Initialize();  // the step runs twice in a run
  EXPECT_TRUE(devObjects.ActiveSelf());
  EXPECT_TRUE(DebugPanelSetup::IsSetUp());
  // The state is static and outlives this engine, so it goes back to the default for later tests.
  PGBuildInitier::StateOfBuild = kDefaultBuildState;
}

}  // namespace
