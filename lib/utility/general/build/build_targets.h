#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kovra::Utils::X32556 {

// The project's scenes grouped by folder, with per-platform switches, and the ordered
// scene list of a build for one platform.
class BuildTargets {
 public:
  static constexpr uint32_t MAX_BUILD_TARGET = 32;
  static constexpr std::string_view assetPath = "Assets/Resources/BuildTargets.asset";
  static constexpr std::string_view kSceneFileExtension = ".scene";

  enum class Platform : int32_t {
    Windows = 0, Linux = 1, OSX = 2, iPhone = 3, Android = 4, XBOX = 5, XONE = 6,
    PS3 = 7, PS4 = 8, Wii = 9, WiiU = 10, Flash = 11, WP8 = 12,
  };

  using Switches = std::array<bool, MAX_BUILD_TARGET>;
  static Switches AllOn();

  // One scene.
  struct Layer {
    explicit Layer(std::string_view scenePath);
    std::string FullPath() const { return Path + "/" + Name; }

    Switches Platforms = AllOn();
    std::string Path;
    std::string Name;
  };

  // One scene folder.
  struct Level {
    enum class Result : int32_t { Contained = 0, NotInPath = 1, Added = 2 };

    explicit Level(std::string_view scenePath);
    Result AddToLevelIfInPath(std::string_view scenePath);
    bool CheckIfPartOfLayer(std::string_view scenePath) const;
    int CleanLayersBasedOnExistingScene(const std::vector<std::string>& scenePaths);

    Switches Platforms = AllOn();
    std::string Name;
    std::string Path;
    bool PerPlatformSelection = false;
    bool foldout = false;
    std::vector<Layer> Layers;
  };

  std::vector<Level>& LevelList() { return _levelList; }
  const std::vector<Level>& LevelList() const { return _levelList; }
  std::string& DefaultScene() { return _defaultScene; }
  std::vector<std::string>& DefaultSceneOverride() { return _defaultSceneOverride; }

  std::string GetDefaultScene(int platform) const;
  bool IsDefaultScene(const Layer& layer, int platform) const;
  void GenerateBuildTargets(const std::vector<std::string>& scenePaths, std::string defaultScene);
  void RefreshBuildTargets(const std::vector<std::string>& scenePaths);
  std::vector<std::string> ComputeSceneToBuild(int platform) const;

 private:
  void Place(const std::vector<std::string>& scenePaths);

  std::vector<Level> _levelList;
  std::string _defaultScene;
  std::vector<std::string> _defaultSceneOverride;
};

// The version text of a build; the placeholder marks a local build.
class BuildVersion {
 public:
  const std::string& Version() const { return _buildVersion; }
  void SetVersion(std::string version) { _buildVersion = std::move(version); }

 private:
  std::string _buildVersion = "LOCAL BUILD";
};

// The crash-report service's identifier, entered per build; the placeholder marks a local build.
class HockeyAppSettings {
 public:
  static constexpr std::string_view DEFAULT_APP_ID = "LOCAL_BUILD";
  const std::string& AppId() const { return _appId; }
  void SetAppId(std::string appId) { _appId = std::move(appId); }
  bool IsValid() const { return _appId != DEFAULT_APP_ID; }

 private:
  std::string _appId{DEFAULT_APP_ID};
};

// The engagement service's identifiers, entered per build; they are client identifiers,
// and the code holds only the placeholders.
class SwrveSettings {
 public:
  static constexpr int32_t DEFAULT_APP_ID = -1;
  static constexpr std::string_view DEFAULT_API_KEY = "LOCAL_BUILD";
  int32_t AppId() const { return _appId; }
  const std::string& ApiKey() const { return _apiKey; }
  void Set(int32_t appId, std::string apiKey) {
    _appId = appId;
    _apiKey = std::move(apiKey);
  }
  bool IsValid() const { return _appId != DEFAULT_APP_ID && _apiKey != DEFAULT_API_KEY; }

 private:
  int32_t _appId = DEFAULT_APP_ID;
  std::string _apiKey{DEFAULT_API_KEY};
};

}  // namespace Kovra::Utils::X32556
