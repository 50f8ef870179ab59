#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/analytics/json_lines_file.h"

namespace platform {

// The stand-in setting "analytics.rotateAtBytes": the size at which each sink's file is
// rotated (JsonLinesFile's default when unset).
uintmax_t AnalyticsRotateAtBytes();

// The desktop stand-in for the engine's analytics service: custom events with
// parameters and the user's id, birth year and gender, one JSON line each in
// engine_analytics.jsonl of the data directory.
class EngineAnalyticsSink {
 public:
  explicit EngineAnalyticsSink(const std::filesystem::path& dataDirectory)
      : file_(dataDirectory / "engine_analytics.jsonl", AnalyticsRotateAtBytes()) {}

  void CustomEvent(std::string_view name, const std::map<std::string, std::string>& parameters);
  void SetUserId(std::string_view userId);
  void SetUserBirthYear(int32_t year);
  // "female", "male" or "unknown".
  void SetUserGender(std::string_view gender);

  const std::filesystem::path& File() const { return file_.File(); }

 private:
  void Write(nlohmann::json record);
  JsonLinesFile file_;
};

// The desktop stand-in for the crash reporter's custom events with attributes, one JSON
// line each in crash_reporter_events.jsonl of the data directory.
class CrashReporterSink {
 public:
  explicit CrashReporterSink(const std::filesystem::path& dataDirectory)
      : file_(dataDirectory / "crash_reporter_events.jsonl", AnalyticsRotateAtBytes()) {}

  void CustomEvent(std::string_view name, const std::map<std::string, std::string>& attributes);

  const std::filesystem::path& File() const { return file_.File(); }

 private:
  JsonLinesFile file_;
};

}  // namespace platform
