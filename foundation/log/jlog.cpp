/*
 * Filters log messages by channel and hands the remaining ones to the host's log. Write tests the
 * settings, which load on first need into one function-local optional, and ActualLog builds the
 * line.
 */
#include "foundation/log/jlog.h"

#include <optional>

#include "host/log/log.h"

namespace {

std::optional<JLogSettings>& Held() {
  static std::optional<JLogSettings> settings;
  return settings;
}

}  // namespace

JLogSettings& JLog::Settings() {
  auto& held = Held();
  // The fallback is held too, so a missing resource is looked up once and not again until
  // ResetSettings.
  if (!held) held = JLogSettings::Load().value_or(JLogSettings{});
  return *held;
}

void JLog::SetSettings(const JLogSettings& settings) { Held() = settings; }

void JLog::ResetSettings() { Held().reset(); }

void JLog::Write(std::string_view channel, bool JLogSettings::*flag, JLogMessage message, JLogType logType,
                 bool forceLog) {
  // A forced call skips the settings and so doesn't load them.
  if (!forceLog) {
    const JLogSettings& settings = Settings();
    if (!settings.ActiveLog || !(settings.*flag)) return;
  }
  ActualLog(channel, message, logType);
}

void JLog::ActualLog(std::string_view prefix, JLogMessage message, JLogType logType) {
  host::LogLevel level;
  switch (logType) {
    case JLogType::Normal: level = host::LogLevel::Normal; break;
    case JLogType::Warning: level = host::LogLevel::Warning; break;
    case JLogType::Error: level = host::LogLevel::Error; break;
    default: return;
  }
  std::string text(prefix);
  text += ": ";
  text += message();
  host::Log::Write(level, text);
}
