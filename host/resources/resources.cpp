#include "host/resources/resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "host/log/log.h"
#include "host/util/bounded_json.h"

namespace host {
namespace {

std::filesystem::path& RootStorage() {
  static std::filesystem::path root = [] {
    if (const char* fromEnvironment = std::getenv("VEMTO_ASSETS"); fromEnvironment && *fromEnvironment) {
      return std::filesystem::path(fromEnvironment);
    }
    return std::filesystem::path(VEMTO_SOURCE_DIR) / "assets";
  }();
  return root;
}

// Names come from our own scene data, but a name that climbs out of the assets folder
// is a mistake worth hearing about rather than following.
bool StaysInside(const std::filesystem::path& relative) {
  if (relative.is_absolute()) return false;
  for (const auto& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

// Keyed by the file a name resolves to, so "settings/X" and "settings/X.json" share one.
// Patches are kept apart and applied in the order they were set: merging a later patch
// into an earlier one would lose the earlier one's removals.
std::map<std::filesystem::path, std::vector<nlohmann::json>>& Overrides() {
  static std::map<std::filesystem::path, std::vector<nlohmann::json>> overrides;
  return overrides;
}

}  // namespace

const std::filesystem::path& Resources::Root() { return RootStorage(); }

void Resources::SetRoot(std::filesystem::path root) { RootStorage() = std::move(root); }

std::optional<std::filesystem::path> Resources::Resolve(std::string_view name) {
  const std::filesystem::path relative(name);
  if (name.empty() || !StaysInside(relative)) return std::nullopt;
  const std::filesystem::path base = Root() / relative;
  for (const char* extension : {"", ".json", ".txt"}) {
    std::filesystem::path candidate = base;
    candidate += extension;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  const auto path = Resolve(name);
  if (!path) {
    Log::Warning("Resource not found: " + std::string(name));
    return std::nullopt;
  }
  std::ifstream file(*path, std::ios::binary);
  if (!file) {
    Log::Warning("Resource could not be read: " + std::string(name));
    return std::nullopt;
  }
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) {
  const auto text = LoadText(name);
  if (!text) return std::nullopt;
  // The assets folder can be pointed anywhere, so its files get the caps of outside input.
  std::string why;
  std::optional<nlohmann::json> read = ParseBoundedJson(*text, {}, &why);
  if (!read) {
    Log::Error("Resource is not valid JSON: " + std::string(name) + " is " + why);
    return std::nullopt;
  }
  nlohmann::json parsed = std::move(*read);
  if (!Overrides().empty()) {
    if (const auto path = Resolve(name); path) {
      if (const auto found = Overrides().find(path->lexically_normal()); found != Overrides().end()) {
        for (const nlohmann::json& patch : found->second) parsed.merge_patch(patch);
      }
    }
  }
  return parsed;
}

bool Resources::SetJsonOverride(std::string_view name, const nlohmann::json& patch) {
  const auto path = Resolve(name);
  if (!path) return false;
  Overrides()[path->lexically_normal()].push_back(patch);
  return true;
}

void Resources::ClearJsonOverrides() { Overrides().clear(); }

}  // namespace host
