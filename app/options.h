#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

struct ScreenshotRequest {
  float atSeconds = 0;
  std::filesystem::path file;
};

// What the command line asks of a run of the game.
struct Options {
  bool headless = false;
  std::filesystem::path dataDirectory;  // empty: the XDG data directory
  std::optional<uint32_t> seed;
  std::optional<float> seconds;  // how long to run, in game seconds (headless)
  std::optional<uint64_t> frames;  // or in frames
  std::optional<std::chrono::system_clock::time_point> deviceTime;
  std::optional<std::chrono::system_clock::time_point> trustedTime;
  std::optional<std::filesystem::path> settingsFile;
  std::optional<std::string> buildState;
  bool autoplay = false;
  std::optional<std::filesystem::path> inputScript;
  std::vector<ScreenshotRequest> screenshots;
  bool help = false;     // print the usage and stop
  bool version = false;  // print the version and stop
};

struct ParseError {
  std::string message;
};

// Parses argv (without the program name). Unknown flags, missing values and malformed
// values are errors; the caller prints Usage() and exits with status 2.
std::variant<Options, ParseError> ParseOptions(const std::vector<std::string>& arguments);
std::string Usage();

// What a --settings file asks: for each settings name (a file of assets/settings/ without
// ".json", e.g. "ConnectivitySettings"), an object merged over that file's values.
struct SettingsOverrides {
  std::vector<std::pair<std::string, nlohmann::json>> patches;
};

// The file must be a JSON object whose every value is an object; anything else is an
// error naming what is wrong (the caller exits with status 2).
std::variant<SettingsOverrides, ParseError> ReadSettingsFile(const std::filesystem::path& file);
// Sets the patches as overrides of host::Resources, so every later LoadJson("settings/X")
// sees them. Gives back the names that match no settings file; those are not applied.
std::vector<std::string> InstallSettingsOverrides(const SettingsOverrides& overrides);

// "2026-12-26T08:00:00Z" or "2026-12-26T08:00:00" (read as UTC); nothing when malformed.
std::optional<std::chrono::system_clock::time_point> ParseUtcTime(const std::string& text);

}  // namespace app
