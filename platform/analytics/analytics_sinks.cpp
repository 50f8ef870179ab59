/*
 * Turns analytics and crash-reporter calls into JSON records appended to a file, each stamped with
 * the time. The engine sink sends its records through Write and tags them with a kind; the crash
 * sink builds its record whole, without a kind.
 */
#include "platform/analytics/analytics_sinks.h"

#include <algorithm>

#include "platform/stand_ins/stand_in_settings.h"

namespace platform {

namespace {

// Wall-clock time since the epoch, so stamps can step back when the system clock is set.
int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

uintmax_t AnalyticsRotateAtBytes() {
  const float bytes = StandInValue(StandInSection("analytics"), "analytics", "rotateAtBytes",
                                   static_cast<float>(JsonLinesFile::kDefaultRotateAtBytes));
  // Below one kilobyte every line would rotate; the setting is about megabytes.
  return static_cast<uintmax_t>(std::clamp(bytes, 1024.0f, 1.0e12f));
}

void EngineAnalyticsSink::Write(nlohmann::json record) {
  record["time"] = NowMilliseconds();
  file_.Append(record);
}

void EngineAnalyticsSink::CustomEvent(std::string_view name, const std::map<std::string, std::string>& parameters) {
  Write({{"kind", "event"}, {"event", name}, {"parameters", parameters}});
}

void EngineAnalyticsSink::SetUserId(std::string_view userId) { Write({{"kind", "userId"}, {"value", userId}}); }

void EngineAnalyticsSink::SetUserBirthYear(int32_t year) { Write({{"kind", "birthYear"}, {"value", year}}); }

void EngineAnalyticsSink::SetUserGender(std::string_view gender) { Write({{"kind", "gender"}, {"value", gender}}); }

void CrashReporterSink::CustomEvent(std::string_view name, const std::map<std::string, std::string>& attributes) {
  file_.Append({{"time", NowMilliseconds()}, {"event", name}, {"attributes", attributes}});
}

}  // namespace platform
