#pragma once

#include <filesystem>
#include <string>

namespace host {

// Facts about the running application. The version and the package id are settings the
// executable fills in at start-up; until then they read as the defaults below.
class Application {
 public:
  static constexpr const char* kDefaultVersion = "1.0.0";
  static constexpr const char* kDefaultPackageId = "org.example.vemto";

  static const std::string& Version();
  static void SetVersion(std::string version);
  // The product's display name, which names files such as the product's own log.
  static constexpr const char* kDefaultProductName = "vemto";
  static const std::string& ProductName();
  static void SetProductName(std::string productName);
  static const std::string& PackageId();
  static void SetPackageId(std::string packageId);

  // The frame settings: how many display refreshes a frame waits for (0: none) and the
  // frames per second the run loop keeps (0 or less: as fast as it can). A window reads
  // them when it opens.
  static int VSyncCount();
  static void SetVSyncCount(int count);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // On by default in a developer build (VEMTO_DEVELOPER_BUILD), off otherwise.
  static bool IsDevelopmentBuild();
  static void SetDevelopmentBuild(bool development);

  // Where the application keeps its files: the folder set here (the command line's data
  // directory), else $VEMTO_DATA_DIR, else $XDG_DATA_HOME/vemto, else ~/.local/share/vemto.
  // An empty path given here goes back to the environment's answer.
  static std::filesystem::path PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);
  // The environment's answer alone, ignoring any folder set above.
  static std::filesystem::path DefaultDataPath();
};

}  // namespace host
