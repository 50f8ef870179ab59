#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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
};

struct ParseError {
  std::string message;
};

// Parses argv (without the program name). Unknown flags, missing values and malformed
// values are errors; the caller prints Usage() and exits with status 2.
std::variant<Options, ParseError> ParseOptions(const std::vector<std::string>& arguments);
std::string Usage();

// "2026-12-26T08:00:00Z" or "2026-12-26T08:00:00" (read as UTC); nothing when malformed.
std::optional<std::chrono::system_clock::time_point> ParseUtcTime(const std::string& text);

}  // namespace app
