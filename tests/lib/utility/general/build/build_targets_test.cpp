/*
 * Checks how a build target list follows the scene paths it is given and how it picks the scenes
 * for a build. The scene tests call RefreshBuildTargets to fill the level list, then
 * GenerateBuildTargets to set the default scene, and read the ordered result while switching
 * levels, layers and overrides. The last test covers the validity rules of small settings types.
 */
#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "lib/utility/general/build/build_targets.h"

namespace Kovra::Utils::X32556 {
namespace {

const std::string kMenu = "Assets/Scenes/Menu.scene";
const std::string kGame = "Assets/Scenes/Game.scene";
constexpr int kAndroid = static_cast<int>(BuildTargets::Platform::Android);
constexpr int kIPhone = static_cast<int>(BuildTargets::Platform::iPhone);

TEST(BuildTargetsTest, RefreshGroupsScenesByFolderAndDropsMissingOnes) {
  BuildTargets targets;
  targets.RefreshBuildTargets({kMenu, kGame, "Assets/Other/Extra.scene"});
  ASSERT_EQ(targets.LevelList().size(), 2u);
  const auto& level = targets.LevelList()[0];
  EXPECT_EQ(level.Path, "Assets/Scenes");
  ASSERT_EQ(level.Layers.size(), 2u);
  EXPECT_EQ(level.Layers[0].Name, "Menu");
  EXPECT_EQ(level.Layers[1].Name, "Game");

  // Each refresh works on the list left by the one before, so folders and scenes absent from the
  // new paths must disappear.
  targets.RefreshBuildTargets({kMenu});
  ASSERT_EQ(targets.LevelList().size(), 1u);
  EXPECT_EQ(targets.LevelList()[0].Layers.size(), 1u);
  targets.RefreshBuildTargets({});
  EXPECT_TRUE(targets.LevelList().empty());

  // The list is empty at this point, so the given default scene is refused and stays unset.
  host::LogCapture log;
  targets.GenerateBuildTargets({kMenu}, "Assets/Scenes/Menu");
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Level list is empty!"));
  EXPECT_TRUE(targets.DefaultScene().empty());
}

TEST(BuildTargetsTest, TheDefaultSceneComesFirstAndOnceAndSwitchesSelect) {
  BuildTargets targets;
  targets.RefreshBuildTargets({kMenu, kGame});
  targets.GenerateBuildTargets({kMenu, kGame}, "Assets/Scenes/Menu");
  EXPECT_EQ(targets.ComputeSceneToBuild(kAndroid), (std::vector<std::string>{kMenu, kGame}));

  auto& level = targets.LevelList()[0];
  // Game drops out with its level, but Menu stays because the default scene goes in whatever the
  // switches say.
  level.Platforms[kAndroid] = false;
  EXPECT_EQ(targets.ComputeSceneToBuild(kAndroid), std::vector<std::string>{kMenu});
  level.PerPlatformSelection = true;  // only the scenes' own switches decide now
  EXPECT_EQ(targets.ComputeSceneToBuild(kAndroid), (std::vector<std::string>{kMenu, kGame}));
  level.Layers[1].Platforms[kAndroid] = false;
  EXPECT_EQ(targets.ComputeSceneToBuild(kAndroid), std::vector<std::string>{kMenu});

  targets.DefaultSceneOverride() = {"", "", ""};
  EXPECT_EQ(targets.GetDefaultScene(kIPhone), "Assets/Scenes/Menu");  // array too short for platform 3
  // The platform number is the index into this array, so entry 3 applies to iPhone and moves Game
  // to the front without listing it twice.
  targets.DefaultSceneOverride() = {"", "", "", "Assets/Scenes/Game"};
  EXPECT_EQ(targets.GetDefaultScene(kIPhone), "Assets/Scenes/Game");
  EXPECT_EQ(targets.ComputeSceneToBuild(kIPhone), (std::vector<std::string>{kGame, kMenu}));
  EXPECT_THROW(targets.ComputeSceneToBuild(32), System::IndexOutOfRangeException);

  BuildTargets empty;
  host::LogCapture log;
  EXPECT_EQ(empty.ComputeSceneToBuild(0), std::vector<std::string>{".scene"});
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "BuildTargets: no default scene was set"));
}

TEST(ServiceSettingsTest, PlaceholdersMarkALocalBuild) {
  HockeyAppSettings hockey;
  EXPECT_FALSE(hockey.IsValid());
  hockey.SetAppId("abc");
  EXPECT_TRUE(hockey.IsValid());
  SwrveSettings swrve;
  EXPECT_FALSE(swrve.IsValid());
  // The id alone is not enough: this key text marks the settings as invalid even with id 7.
  swrve.Set(7, "LOCAL_BUILD");
  EXPECT_FALSE(swrve.IsValid());
  swrve.Set(7, "key");
  EXPECT_TRUE(swrve.IsValid());
  EXPECT_EQ(BuildVersion().Version(), "LOCAL BUILD");
}

}  // namespace
}  // namespace Kovra::Utils::X32556
