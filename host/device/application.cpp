/*
 * Keeps the program's settings in one function-local static behind static getters and setters. The
 * string getters return references into that state, so a reference that is held shows what a later
 * setter stores. The data path is returned by value and worked out on each call: a folder that was
 * set wins, otherwise the environment is read again.
 */
#include "host/device/application.h"

#include <cstdlib>
#include <utility>

namespace host {
namespace {

struct ApplicationState {
  std::string version = Application::kDefaultVersion;
  std::string packageId = Application::kDefaultPackageId;
  std::string productName = Application::kDefaultProductName;
#ifdef VEMTO_DEVELOPER_BUILD
  bool development = true;
#else
  bool development = false;
#endif
  // Empty means that no folder was chosen, which sends PersistentDataPath to the environment.
  std::filesystem::path dataPath;
  // A display's own pace until the start-up says otherwise.
  int vSyncCount = 1;
  int targetFrameRate = -1;
};

ApplicationState& State() {
  static ApplicationState state;
  return state;
}

// A variable that is set but empty counts as unset, so an empty VEMTO_DATA_DIR falls through to
// the next choice.
const char* NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

const std::string& Application::Version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
const std::string& Application::ProductName() { return State().productName; }
void Application::SetProductName(std::string productName) { State().productName = std::move(productName); }
const std::string& Application::PackageId() { return State().packageId; }
void Application::SetPackageId(std::string packageId) { State().packageId = std::move(packageId); }
int Application::VSyncCount() { return State().vSyncCount; }
// Negative counts are stored as 0, so the getter never returns less than that; the frame rate
// below is kept as given.
void Application::SetVSyncCount(int count) { State().vSyncCount = count < 0 ? 0 : count; }
int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
bool Application::IsDevelopmentBuild() { return State().development; }
void Application::SetDevelopmentBuild(bool development) { State().development = development; }

std::filesystem::path Application::PersistentDataPath() {
  const std::filesystem::path& chosen = State().dataPath;
  return chosen.empty() ? DefaultDataPath() : chosen;
}

void Application::SetPersistentDataPath(std::filesystem::path path) { State().dataPath = std::move(path); }

std::filesystem::path Application::DefaultDataPath() {
  // Taken as given: a relative path is accepted, and no vemto folder is appended as it is in the
  // choices below.
  if (const char* dir = NonEmptyVariable("VEMTO_DATA_DIR")) return dir;
  // The base-directory rules ask to ignore a relative XDG_DATA_HOME.
  if (const char* xdg = NonEmptyVariable("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return std::filesystem::path(xdg) / "vemto";
  }
  if (const char* home = NonEmptyVariable("HOME")) {
    return std::filesystem::path(home) / ".local" / "share" / "vemto";
  }
  // The last resort when no variable above is usable. The path is only composed; no folder is
  // created here.
  return std::filesystem::temp_directory_path() / "vemto";
}

}  // namespace host
