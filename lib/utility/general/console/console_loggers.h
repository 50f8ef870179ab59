#pragma once

#include <locale>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>

#include "host/math/color.h"
#include "host/math/vec3.h"
#include "host/scene/scene_object.h"
#include "lib/utility/runtime/components/library_log.h"

namespace Kovra::Debugx {

// The text form of a message object: texts as they are, anything else as it streams in
// the invariant (classic) locale.
template <class T>
std::string MessageText(const T& message) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(message));
  } else {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << message;
    return text.str();
  }
}

// Level-gated console lines with coloured and timestamped forms; prints nothing until a
// level is set.
class MDebug {
 public:
  enum class LogLevel { All = 0, WarningAndAbove = 1, ErrorOnly = 2, None = 3 };
  enum class LogFormat { Standard = 0, Timestamped = 1 };

  using LogDelegate = void (*)(const std::string& message);
  using LogColorDelegate = LibraryLog::ColorDelegate;
  using FormatMessageDelegate = std::string (*)(const std::string& message);

  static constexpr const char* openColor = "<color=#";
  static constexpr const char* closeBracket = ">";
  static constexpr const char* closeColor = "</color>";

  static void SetLogLevel(LogLevel level);
  static void ClearDelegates();
  static void AssignLogDelegates();
  static void AssignWarningLogDelegates();
  static void AssignErrorLogDelegates();
  static void SetLogFormat(LogFormat format);

  template <class T>
  static void Log(const T& message) {
    logDelegate(formatMessage(MessageText(message)));
  }
  template <class T>
  static void LogWarning(const T& message) {
    logWarningDelegate(formatMessage(MessageText(message)));
  }
  template <class T>
  static void LogError(const T& message) {
    logErrorDelegate(formatMessage(MessageText(message)));
  }
  template <class T>
  static void LogColor(std::string_view hexStringColor, const T& message) {
    LibraryLog::colorDelegate(std::string(hexStringColor), MessageText(message));
  }
  template <class T>
  static void LogColor(host::Color color, const T& message) {
    LogColor(ColorToHex(color), message);
  }
  template <class T> static void LogRed(const T& m) { LogColor("FF4747", m); }
  template <class T> static void LogOrange(const T& m) { LogColor("ff7247", m); }
  template <class T> static void LogYellow(const T& m) { LogColor("FFFF47", m); }
  template <class T> static void LogGreen(const T& m) { LogColor("46eb5d", m); }
  template <class T> static void LogLtBlue(const T& m) { LogColor("66FEFF", m); }
  template <class T> static void LogBlue(const T& m) { LogColor("0099c1", m); }
  template <class T> static void LogPurple(const T& m) { LogColor("b366ff", m); }
  template <class T> static void LogPink(const T& m) { LogColor("FF80FB", m); }

  static std::string ColorToHex(host::Color color);
  static std::string StandardFormat(const std::string& message) { return message; }
  static std::string TimestampedFormat(const std::string& message) { return timeStr() + message; }
  // "[" + seconds since the scene was loaded + "] ".
  static std::string timeStr();

  static void EngineLog(const std::string& message);
  static void EngineLogWarning(const std::string& message);
  static void EngineLogError(const std::string& message);
  static void EngineLogColor(const std::string& color, const std::string& message);

 private:
  static void EmptyDelegate(const std::string&) {}

  static inline LogDelegate logDelegate = &EmptyDelegate;
  static inline LogDelegate logWarningDelegate = &EmptyDelegate;
  static inline LogDelegate logErrorDelegate = &EmptyDelegate;
  static inline FormatMessageDelegate formatMessage = &StandardFormat;
  static inline std::mutex strBuilderLock;
  static inline std::string strBuilder;
};

// Prefixed lines under a debug switch and a level threshold.
class PMLogger {
 public:
  using PMLogLevel = LibraryLog::Level;

  // Shared with the runtime helpers' logging.
  static inline bool& DEBUG = LibraryLog::debug;
  static inline PMLogLevel& LogLevel = LibraryLog::level;

  static void Log(std::string_view message);
  static void Log(std::string_view message, PMLogLevel logLevel);
  template <class T>
  static void Log(const T* scriptObject, std::string_view message) {
    LogAbout(scriptObject != nullptr ? &typeid(*scriptObject) : nullptr, message, PMLogLevel::NORMAL, true);
  }
  template <class T>
  static void Log(std::string_view message, const T* scriptObject) {
    Log(scriptObject, message);
  }
  template <class T>
  static void Log(std::string_view message, PMLogLevel logLevel, const T* scriptObject) {
    LogAbout(scriptObject != nullptr ? &typeid(*scriptObject) : nullptr, message, logLevel, false);
  }
  static void LogWarning(std::string_view message);
  template <class T>
  static void LogWarning(std::string_view message, const T* scriptObject) {
    WarnAbout(scriptObject != nullptr ? &typeid(*scriptObject) : nullptr, message);
  }
  static void LogStackTrace(std::string_view message);

 private:
  // The default-level forms gate on the threshold being at most NORMAL; the forms that
  // carry a level gate on that level being at least the threshold.
  static void LogAbout(const std::type_info* type, std::string_view message, PMLogLevel level, bool defaultLevel);
  static void WarnAbout(const std::type_info* type, std::string_view message);
};

// Lines of one shared look for every part of the program.
class GDebug {
 public:
  static void Log(std::string_view message, const host::SceneObject* context = nullptr);
  static void LogWarning(std::string_view message, const host::SceneObject* context = nullptr);
  static void LogError(std::string_view message, const host::SceneObject* context = nullptr);
  static void Log(const std::type_info& type, std::string_view message, const host::SceneObject* context = nullptr);
  static void LogWarning(const std::type_info& type, std::string_view message,
                         const host::SceneObject* context = nullptr);
  static void LogError(const std::type_info& type, std::string_view message,
                       const host::SceneObject* context = nullptr);
  static void Assert(bool, std::string_view, const host::SceneObject* = nullptr) {}
};

// A global switch over console lines, a line buffer and a debug cross.
class DebugExtensions {
 public:
  static inline bool active = true;
  static inline std::string streamLog;

  static void BeginBuffer();
  static void LogBuffer(std::string_view s);
  static void EndBuffer();
  static void Log(std::string_view s);
  static void LogWarning(std::string_view s);
  static void LogError(std::string_view s);
  // Three lines through the point along z, y and x, drawn by the in-game debug line
  // drawer when there is one: for one frame, or for `duration` seconds.
  static void DrawCross(host::Vec3 point, float size, host::Color color);
  static void DrawCross(host::Vec3 point, float size, host::Color color, float duration);

 private:
};

}  // namespace Kovra::Debugx

namespace Kovra::Debugx::X7782 {

enum class LogLevel { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Fatal = 5, Off = 6 };

// "[LEVEL] [tag] message" lines with a threshold that depends on the build: Debug in
// development builds, Error in others.
class Loggerr {
 public:
  static LogLevel LogThreshold();
  static void Log(LogLevel logLevel, std::string_view tag, std::string_view message,
                  const host::SceneObject* context = nullptr);

 private:
  static inline std::mutex m_stringBuilderLock;
  static inline std::string m_stringBuilder;
};

}  // namespace Kovra::Debugx::X7782
