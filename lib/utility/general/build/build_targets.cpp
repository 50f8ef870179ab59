/*
 * Groups scene files by folder, with a level for a folder and a layer for a file, and turns their
 * switches into the scene list of one platform. GenerateBuildTargets and RefreshBuildTargets both
 * feed paths through Place; a refresh also drops what is no longer in the given list. Paths are
 * compared as text without looking at the disk, so callers must spell them consistently.
 */
#include "lib/utility/general/build/build_targets.h"

#include <algorithm>
#include <filesystem>

#include "host/errors/exceptions.h"
#include "host/log/log.h"

namespace Kovra::Utils::X32556 {
namespace {

// "Scenes/Cave/Light.ext" gives "Scenes/Cave" here and "Light" in NameOf; a bare file name gives
// an empty folder.
std::string DirectoryOf(std::string_view scenePath) {
  return std::filesystem::path(scenePath).parent_path().string();
}

std::string NameOf(std::string_view scenePath) { return std::filesystem::path(scenePath).stem().string(); }

// A platform out of range throws here, while GetDefaultScene answers it with the common default.
bool SwitchOn(const BuildTargets::Switches& switches, int platform) {
  if (platform < 0 || static_cast<uint32_t>(platform) >= switches.size()) {
    throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
  }
  return switches[static_cast<size_t>(platform)];
}

}  // namespace

BuildTargets::Switches BuildTargets::AllOn() {
  Switches all;
  all.fill(true);
  return all;
}

BuildTargets::Layer::Layer(std::string_view scenePath) : Path(DirectoryOf(scenePath)), Name(NameOf(scenePath)) {}

BuildTargets::Level::Level(std::string_view scenePath)
    : Name(DirectoryOf(scenePath)), Path(DirectoryOf(scenePath)), Layers{Layer(scenePath)} {}

BuildTargets::Level::Result BuildTargets::Level::AddToLevelIfInPath(std::string_view scenePath) {
  // The folder must match exactly: a scene in "Scenes/Cave/Deep" is not part of "Scenes/Cave". A
  // scene already known leaves its layer as it was, switches included.
  if (DirectoryOf(scenePath) != Path) return Result::NotInPath;
  if (CheckIfPartOfLayer(scenePath)) return Result::Contained;
  Layers.emplace_back(scenePath);
  return Result::Added;
}

bool BuildTargets::Level::CheckIfPartOfLayer(std::string_view scenePath) const {
  const std::string name = NameOf(scenePath);
  return std::any_of(Layers.begin(), Layers.end(), [&](const Layer& layer) { return layer.Name == name; });
}

int BuildTargets::Level::CleanLayersBasedOnExistingScene(const std::vector<std::string>& scenePaths) {
  std::erase_if(Layers, [&](const Layer& layer) {
    const std::string file = layer.FullPath() + std::string(kSceneFileExtension);
    return std::find(scenePaths.begin(), scenePaths.end(), file) == scenePaths.end();
  });
  return static_cast<int>(Layers.size());
}

std::string BuildTargets::GetDefaultScene(int platform) const {
  if (platform >= 0 && static_cast<size_t>(platform) < _defaultSceneOverride.size() &&
      !_defaultSceneOverride[static_cast<size_t>(platform)].empty()) {
    return _defaultSceneOverride[static_cast<size_t>(platform)];
  }
  return _defaultScene;
}

bool BuildTargets::IsDefaultScene(const Layer& layer, int platform) const {
  return GetDefaultScene(platform) == layer.FullPath();
}

void BuildTargets::GenerateBuildTargets(const std::vector<std::string>& scenePaths, std::string defaultScene) {
  // Returns before anything is stored, so the former default scene stays.
  if (_levelList.empty()) {
    host::Log::Error("Level list is empty!");
    return;
  }
  _defaultScene = std::move(defaultScene);
  Place(scenePaths);
}

void BuildTargets::RefreshBuildTargets(const std::vector<std::string>& scenePaths) {
  // New scenes are placed before old ones are cleaned out, so a level whose files were all
  // replaced within its folder survives with its switches.
  Place(scenePaths);
  for (Level& level : _levelList) level.CleanLayersBasedOnExistingScene(scenePaths);
  std::erase_if(_levelList, [](const Level& level) { return level.Layers.empty(); });
}

void BuildTargets::Place(const std::vector<std::string>& scenePaths) {
  for (const std::string& path : scenePaths) {
    bool kept = false;
    for (Level& level : _levelList) {
      if (level.AddToLevelIfInPath(path) != Level::Result::NotInPath) {
        kept = true;
        break;
      }
    }
    // Added once the inner loop has ended, since growing the list inside it could invalidate the
    // iteration. Later paths from the same folder join this level.
    if (!kept) _levelList.emplace_back(path);
  }
}

std::vector<std::string> BuildTargets::ComputeSceneToBuild(int platform) const {
  std::vector<std::string> scenes;
  const std::string defaultScene = GetDefaultScene(platform);
  if (defaultScene.empty()) host::Log::Error("BuildTargets: no default scene was set");
  scenes.push_back(defaultScene + std::string(kSceneFileExtension));
  bool defaultSeen = false;
  // The default scene already heads the list, whatever its switches say, so the first layer that
  // matches it is skipped.
  const auto takesDefault = [&](const Layer& layer) {
    if (defaultSeen || !IsDefaultScene(layer, platform)) return false;
    defaultSeen = true;
    return true;
  };
  for (const Level& level : _levelList) {
    // With PerPlatformSelection the layer switches decide alone; otherwise the level's switch must
    // be on as well. For a default of Main and layers Main, Cave and Light, with Light off, the
    // result is Main, Cave.
    if (level.PerPlatformSelection) {
      for (const Layer& layer : level.Layers) {
        if (!SwitchOn(layer.Platforms, platform) || takesDefault(layer)) continue;
        scenes.push_back(layer.FullPath() + std::string(kSceneFileExtension));
      }
    } else {
      if (!SwitchOn(level.Platforms, platform)) continue;
      for (const Layer& layer : level.Layers) {
        if (takesDefault(layer)) continue;
        if (SwitchOn(layer.Platforms, platform)) scenes.push_back(layer.FullPath() + std::string(kSceneFileExtension));
      }
    }
  }
  return scenes;
}

}  // namespace Kovra::Utils::X32556
