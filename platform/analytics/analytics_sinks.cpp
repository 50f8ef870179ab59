#include "platform/analytics/analytics_sinks.h"

#include <algorithm>

#include "host/engine/engine.h"
#include "host/time/wall_clock.h"
#include "platform/stand_ins/stand_in_settings.h"

namespace platform {

namespace {

// The frame of the running game, so a record lines up with the log and the summary; 0
// outside a game.
uint64_t CurrentFrame() {
  host::Engine* engine = host::Engine::TryCurrent();
  return engine != nullptr ? engine->Time().FrameCount() : 0;
}

nlohmann::ordered_json InOrder(const AnalyticsPairs& pairs) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : pairs) object[key] = value;
  return object;
}

// The device's time as the run sets it, like every other date the game writes.
int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(host::WallClock::Now().time_since_epoch()).count();
}

}  // namespace

uintmax_t AnalyticsRotateAtBytes() {
  const float bytes = StandInValue(StandInSection("analytics"), "analytics", "rotateAtBytes",
                                   static_cast<float>(JsonLinesFile::kDefaultRotateAtBytes));
  // Below one kilobyte every line would rotate; the setting is about megabytes.
  return static_cast<uintmax_t>(std::clamp(bytes, 1024.0f, 1.0e12f));
}

void EngineAnalyticsSink::Write(nlohmann::ordered_json record) {
  record["time"] = NowMilliseconds();
  record["frame"] = CurrentFrame();
  file_.Append(record);
}

void EngineAnalyticsSink::CustomEvent(std::string_view name, const AnalyticsPairs& parameters) {
  Write({{"kind", "event"}, {"event", name}, {"parameters", InOrder(parameters)}});
}

void EngineAnalyticsSink::SetUserId(std::string_view userId) { Write({{"kind", "userId"}, {"value", userId}}); }

void EngineAnalyticsSink::SetUserBirthYear(int32_t year) { Write({{"kind", "birthYear"}, {"value", year}}); }

void EngineAnalyticsSink::SetUserGender(std::string_view gender) { Write({{"kind", "gender"}, {"value", gender}}); }

void CrashReporterSink::CustomEvent(std::string_view name, const AnalyticsPairs& attributes) {
  file_.Append(nlohmann::ordered_json{
      {"time", NowMilliseconds()}, {"frame", CurrentFrame()}, {"event", name}, {"attributes", InOrder(attributes)}});
}

}  // namespace platform
