#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace host {

// Authored content by name, relative to the assets folder: "settings/JLogSettings"
// finds assets/settings/JLogSettings.json. A missing resource is a logged warning and
// nothing, never a crash: scene data may name content that a build leaves out.
class Resources {
 public:
  // The folder names resolve against: $VEMTO_ASSETS, else the source tree's assets/.
  static const std::filesystem::path& Root();
  static void SetRoot(std::filesystem::path root);

  // The file a name stands for: the name as given, or with ".json" or ".txt" added.
  static std::optional<std::filesystem::path> Resolve(std::string_view name);
  static bool Exists(std::string_view name) { return Resolve(name).has_value(); }

  static std::optional<std::string> LoadText(std::string_view name);
  // A file that is not valid JSON is logged as an error and reads as nothing. A file with
  // an override set reads as the file's values with the override merged over them.
  static std::optional<nlohmann::json> LoadJson(std::string_view name);

  // From now on LoadJson(name) reads the file with `patch` merged over it (a JSON merge
  // patch: objects merge key by key, a null removes the key, anything else replaces).
  // False, with nothing set, when no file of that name exists. A second override of the
  // same file applies after the first.
  static bool SetJsonOverride(std::string_view name, const nlohmann::json& patch);
  static void ClearJsonOverrides();
};

}  // namespace host
