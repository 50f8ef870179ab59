/*
 * Several independent console loggers that differ in how they gate a line before handing it to the
 * host log. MDebug swaps function pointers by level, PMLogger checks a switch and a threshold
 * shared with LibraryLog, DebugExtensions has its own switch, Loggerr takes its threshold from the
 * build, and GDebug passes everything on. MDebug's coloured lines and Loggerr assemble text in a
 * shared string under a lock, then log the copy after releasing it.
 */
#include "lib/utility/general/console/console_loggers.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "host/debug/gizmos.h"
#include "host/device/application.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/log/log_stream.h"
#include "lib/utility/general/singletons/type_name.h"

namespace Kovra::Debugx {
namespace {

std::string ContextOf(const host::SceneObject* context) { return context != nullptr ? context->Name() : std::string(); }

}  // namespace

void MDebug::SetLogLevel(LogLevel level) {
  // Clearing first makes a change from All to ErrorOnly drop the info and warning outputs, since
  // the assign methods only add. The pointers are plain statics, so change the level while no
  // other thread is logging.
  ClearDelegates();
  switch (level) {
    case LogLevel::All:
      AssignLogDelegates();
      AssignWarningLogDelegates();
      AssignErrorLogDelegates();
      break;
    case LogLevel::WarningAndAbove:
      AssignWarningLogDelegates();
      AssignErrorLogDelegates();
      break;
    case LogLevel::ErrorOnly: AssignErrorLogDelegates(); break;
    // None, or a value outside the enum, leaves everything cleared.
    default: break;
  }
}

void MDebug::ClearDelegates() {
  logDelegate = &EmptyDelegate;
  logWarningDelegate = &EmptyDelegate;
  logErrorDelegate = &EmptyDelegate;
  // This pointer belongs to LibraryLog, so the reset also affects coloured lines sent through that
  // class directly.
  LibraryLog::colorDelegate = &LibraryLog::NoColorLine;
}

void MDebug::AssignLogDelegates() {
  logDelegate = &EngineLog;
  // Coloured lines go with the info level: under WarningAndAbove they stay at NoColorLine.
  LibraryLog::colorDelegate = &EngineLogColor;
}
void MDebug::AssignWarningLogDelegates() { logWarningDelegate = &EngineLogWarning; }
void MDebug::AssignErrorLogDelegates() { logErrorDelegate = &EngineLogError; }

void MDebug::SetLogFormat(LogFormat format) {
  // The format applies to info, warning, error and coloured lines alike, and the log templates run
  // it even while their output is empty.
  formatMessage = format == LogFormat::Timestamped ? &TimestampedFormat : &StandardFormat;
}

std::string MDebug::ColorToHex(host::Color color) {
  const auto channel = [](float value) {
    // NaN clamps to 0 so the conversion below is always in range.
    const float clamped = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
    return static_cast<unsigned>(clamped * 255.0f);
  };
  char text[8];
  // Alpha is dropped: {1, 0.5, 0} gives "FF7F00". The eight bytes hold six digits and the
  // terminator.
  std::snprintf(text, sizeof text, "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
  return text;
}

std::string MDebug::timeStr() {
  // The host has one scene, loaded when the engine starts.
  host::Engine* engine = host::Engine::TryCurrent();
  // Without a running engine the time is 0 and the prefix reads "[0] ".
  const float seconds = engine != nullptr ? engine->Time().Time() : 0.0f;
  char text[32];
  // to_chars ignores the locale and writes no terminator, so the string must be built from the
  // returned end pointer. 12.5 gives "[12.5] ".
  const auto end = std::to_chars(text, text + sizeof text, seconds).ptr;
  return "[" + std::string(text, end) + "] ";
}

void MDebug::EngineLog(const std::string& message) { host::Log::Info(message); }
void MDebug::EngineLogWarning(const std::string& message) { host::Log::Warning(message); }
void MDebug::EngineLogError(const std::string& message) { host::Log::Error(message); }

void MDebug::EngineLogColor(const std::string& color, const std::string& message) {
  std::string line;
  {
    // The mutex is not recursive and the formatter runs while it is held, so a formatter must not
    // log a coloured line itself.
    std::lock_guard guard(strBuilderLock);
    strBuilder.clear();
    strBuilder += openColor;
    strBuilder += color;
    strBuilder += closeBracket;
    // The formatted text goes inside the tags, so a timestamp is coloured too:
    // "<color=#FF4747>[12.5] hi</color>".
    strBuilder += formatMessage(message);
    strBuilder += closeColor;
    // The copy lets the host log run outside the lock, while strBuilder stays ready for the next
    // caller.
    line = strBuilder;
  }
  EngineLog(line);
}

void PMLogger::Log(std::string_view message) { LogAbout(nullptr, message, PMLogLevel::NORMAL, true); }

void PMLogger::Log(std::string_view message, PMLogLevel logLevel) { LogAbout(nullptr, message, logLevel, false); }

void PMLogger::LogAbout(const std::type_info* type, std::string_view message, PMLogLevel level, bool defaultLevel) {
  if (!DEBUG) return;
  // An explicit NORMAL and the default form give the same answer; the level argument counts only
  // when defaultLevel is false.
  const bool passes = defaultLevel ? LogLevel <= PMLogLevel::NORMAL : level >= LogLevel;
  if (!passes) return;
  std::string line = "LOG INFO : ";
  // A null type, which the templates pass for a null object, just leaves the type name out.
  if (type != nullptr) line += Utils::X32556::FullTypeName(*type) + " : ";
  line += message;
  host::Log::Info(line);
}

void PMLogger::LogWarning(std::string_view message) { WarnAbout(nullptr, message); }

void PMLogger::WarnAbout(const std::type_info* type, std::string_view message) {
  // Warnings depend on the switch alone; the threshold is not consulted.
  if (!DEBUG) return;
  std::string line = "LOG WARN : ";
  if (type != nullptr) line += Utils::X32556::FullTypeName(*type) + " : ";
  line += message;
  host::Log::Warning(line);
}

void PMLogger::LogStackTrace(std::string_view message) {
  // Testing the switch first avoids capturing a stack trace that would not be printed.
  if (!DEBUG) return;
  host::Log::Info("-----------START STACK TRACE :: " + std::string(message) + "--------------");
  host::Log::Info("stack trace to string=" + host::CurrentStackTrace());
  host::Log::Info("-----------END STACK TRACE-------------------------------------------");
}

void GDebug::Log(std::string_view message, const host::SceneObject* context) {
  host::Log::Info(message, ContextOf(context));
}
void GDebug::LogWarning(std::string_view message, const host::SceneObject* context) {
  host::Log::Warning(message, ContextOf(context));
}
void GDebug::LogError(std::string_view message, const host::SceneObject* context) {
  host::Log::Error(message, ContextOf(context));
}
void GDebug::Log(const std::type_info& type, std::string_view message, const host::SceneObject* context) {
  // The typed forms only add the "type: " prefix and forward to the plain overload, which resolves
  // the context name.
  Log(Utils::X32556::FullTypeName(type) + ": " + std::string(message), context);
}
void GDebug::LogWarning(const std::type_info& type, std::string_view message, const host::SceneObject* context) {
  LogWarning(Utils::X32556::FullTypeName(type) + ": " + std::string(message), context);
}
void GDebug::LogError(const std::type_info& type, std::string_view message, const host::SceneObject* context) {
  LogError(Utils::X32556::FullTypeName(type) + ": " + std::string(message), context);
}

void DebugExtensions::BeginBuffer() {
  // Start each block with this call: the buffer is one shared string without a lock, and text from
  // an earlier block stays in it until cleared here.
  if (active) streamLog.clear();
}
void DebugExtensions::LogBuffer(std::string_view s) {
  if (!active) return;
  streamLog += s;
  streamLog += '\n';
}
void DebugExtensions::EndBuffer() {
  // The whole block goes out as one log entry. The text is not cleared, so a second call prints it
  // again.
  if (active) host::Log::Info(streamLog);
}
void DebugExtensions::Log(std::string_view s) {
  if (active) host::Log::Info(s);
}
void DebugExtensions::LogWarning(std::string_view s) {
  if (active) host::Log::Warning(s);
}
void DebugExtensions::LogError(std::string_view s) {
  if (active) host::Log::Error(s);
}
void DebugExtensions::DrawCross(host::Vec3 point, float size, host::Color color) { DrawCross(point, size, color, 0.0f); }
void DebugExtensions::DrawCross(host::Vec3 point, float size, host::Color color, float duration) {
  if (!active) return;
  for (const host::Vec3 axis : {host::Vec3::Forward(), host::Vec3::Up(), host::Vec3::Right()}) {
    // Each arm reaches size to both sides of the point, so a size of 0.5 draws lines of length 1.
    host::DebugDraw::DrawLine(point + axis * size, point - axis * size, color, duration);
  }
}

}  // namespace Kovra::Debugx

namespace Kovra::Debugx::X7782 {
namespace {

const char* UpperName(LogLevel level) {
  switch (level) {
    case LogLevel::Trace: return "TRACE";
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warn: return "WARN";
    case LogLevel::Error: return "ERROR";
    case LogLevel::Fatal: return "FATAL";
    case LogLevel::Off: return "OFF";
  }
  // Reached only by a value outside the enum, which prints as empty brackets.
  return "";
}

}  // namespace

LogLevel Loggerr::LogThreshold() {
  return host::Application::IsDevelopmentBuild() ? LogLevel::Debug : LogLevel::Error;
}

void Loggerr::Log(LogLevel logLevel, std::string_view tag, std::string_view message,
                  const host::SceneObject* context) {
  // Off ranks above every threshold, so without its own test it would be printed as an error.
  // Outside development builds Warn (3) is below Error (4) and is dropped; Trace is dropped in
  // both.
  if (logLevel < LogThreshold() || logLevel == LogLevel::Off) return;
  std::string line;
  {
    // The lock covers only the assembly of the line, such as "[WARN] [net] timeout"; the host call
    // below works on the copy.
    std::lock_guard guard(m_stringBuilderLock);
    m_stringBuilder.clear();
    m_stringBuilder += "[";
    m_stringBuilder += UpperName(logLevel);
    m_stringBuilder += "] [";
    m_stringBuilder += tag;
    m_stringBuilder += "] ";
    m_stringBuilder += message;
    line = m_stringBuilder;
  }
  const std::string where = context != nullptr ? context->Name() : std::string();
  // The host has three severities, so Debug shares Info, and Fatal shares Error in the last
  // branch.
  if (logLevel <= LogLevel::Info) {
    host::Log::Info(line, where);
  } else if (logLevel == LogLevel::Warn) {
    host::Log::Warning(line, where);
  } else {
    host::Log::Error(line, where);
  }
}

}  // namespace Kovra::Debugx::X7782
