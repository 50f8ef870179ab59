/*
 * Settles the data folder on first request and remembers it, so later changes to the environment
 * have no effect, while SetPath can replace it at any time.
 */
#include "foundation/constants/data_path.h"

#include <cstdlib>
#include <optional>

namespace {

std::optional<std::filesystem::path>& Chosen() {
  static std::optional<std::filesystem::path> chosen;
  return chosen;
}

// A variable that is set but empty counts as unset; with none usable, the system's temporary
// folder serves.
std::filesystem::path FromEnvironment() {
  if (const char* dir = std::getenv("VEMTO_DATA_DIR"); dir != nullptr && *dir != '\0') return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "vemto";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "vemto";
  }
  return std::filesystem::temp_directory_path() / "vemto";
}

}  // namespace

std::filesystem::path PersistentData::Path() {
  if (!Chosen()) Chosen() = FromEnvironment();
  return *Chosen();
}

void PersistentData::SetPath(std::filesystem::path path) { Chosen() = std::move(path); }
