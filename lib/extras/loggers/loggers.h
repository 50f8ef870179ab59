/*
 * Provides logging with deferred texts and, separate from it, an interface for analytics with a
 * variant that does nothing. Logger's six calls all lead to Write, differing in the level and in
 * whether arguments are filled in. Write consults the LoggersManager that last ran Initialize,
 * then the logger's own switch, and calls the text functions after both checks have passed.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/log/log.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

using LogFunc = std::function<std::string()>;
using ArgsFunc = std::vector<std::function<std::string()>>;

// Messages come as functions rather than strings, so an implementation can decide to stay silent
// before any text is built.
class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Log(const LogFunc& logFunc) = 0;
  virtual void LogWarning(const LogFunc& logFunc) = 0;
  virtual void LogError(const LogFunc& logFunc) = 0;
  virtual void LogFormat(const LogFunc& formatFunc, const ArgsFunc* argsFunc) = 0;
  virtual void LogWarningFormat(const LogFunc& formatFunc, const ArgsFunc* argsFunc) = 0;
  virtual void LogErrorFormat(const LogFunc& formatFunc, const ArgsFunc* argsFunc) = 0;
};

// The scene's global switch for every Logger. While no manager has registered, loggers
// stay silent.
class LoggersManager : public host::Component {
 public:
  // Off at first, so registering a manager is not enough: loggers stay silent until this is set
  // too.
  bool AreLogActive = false;

  // There is one slot for the whole process, so a second manager that calls this takes the place
  // of the first.
  void Initialize() { instance_ = this; }
  static LoggersManager* Instance() { return instance_.Get(); }

 private:
  static inline host::Ref<LoggersManager> instance_;
};

// A logger with its own switch and prefix. Texts are produced only when both switches
// are on, so a silent logger costs no formatting.
class Logger : public ILogger {
 public:
  bool IsActive = false;
  // Left out together with its colon when empty; "Net" and the text "up" give "Net: up".
  std::string prefix;

  // The false skips the argument step, so Write takes the text as it stands and not as a format.
  void Log(const LogFunc& logFunc) override { Write(host::LogLevel::Normal, logFunc, nullptr, false); }
  void LogWarning(const LogFunc& logFunc) override { Write(host::LogLevel::Warning, logFunc, nullptr, false); }
  void LogError(const LogFunc& logFunc) override { Write(host::LogLevel::Error, logFunc, nullptr, false); }
  void LogFormat(const LogFunc& formatFunc, const ArgsFunc* argsFunc) override {
    Write(host::LogLevel::Normal, formatFunc, argsFunc, true);
  }
  void LogWarningFormat(const LogFunc& formatFunc, const ArgsFunc* argsFunc) override {
    Write(host::LogLevel::Warning, formatFunc, argsFunc, true);
  }
  void LogErrorFormat(const LogFunc& formatFunc, const ArgsFunc* argsFunc) override {
    Write(host::LogLevel::Error, formatFunc, argsFunc, true);
  }

 private:
  // The functions are called before Write returns, so they may capture locals by reference. On a
  // silent logger they are not called at all, so nothing else may depend on their side effects.
  void Write(host::LogLevel level, const LogFunc& produce, const ArgsFunc* argsFunc, bool format) const;
};

// The numbers are spelled out, so reordering the names does not change the values.
enum class Gender : int32_t { Unknown = 0, Male = 1, Female = 2 };

class ITrackingProvider {
 public:
  virtual ~ITrackingProvider() = default;
  virtual void StartSession(bool enableCrashReporting, bool enableLogging, const std::string& appId) = 0;
  virtual void LogEvent(const std::string& eventName) = 0;
  // The parameters come by pointer and may be null, so an implementation has to check before
  // reading them.
  virtual void LogEventWithParams(const std::string& eventName, const std::map<std::string, std::string>* parameters) = 0;
  virtual void LogTimedEvent(const std::string& eventName) = 0;
  virtual void EndTimedEvent(const std::string& eventName) = 0;
  virtual void LogTimedEventWithParams(const std::string& eventName,
                                       const std::map<std::string, std::string>* parameters) = 0;
  virtual void EndTimedEventWithParams(const std::string& eventName,
                                       const std::map<std::string, std::string>* parameters) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetAge(int32_t age) = 0;
  virtual void SetGender(Gender gender) = 0;
  virtual void SetDebugLog(bool shouldEnable) = 0;
};

// For builds without an analytics service: accepts everything and does nothing.
class DummyTrackingProvider : public ITrackingProvider {
 public:
  void StartSession(bool, bool, const std::string&) override {}
  void LogEvent(const std::string&) override {}
  void LogEventWithParams(const std::string&, const std::map<std::string, std::string>*) override {}
  void LogTimedEvent(const std::string&) override {}
  void EndTimedEvent(const std::string&) override {}
  void LogTimedEventWithParams(const std::string&, const std::map<std::string, std::string>*) override {}
  void EndTimedEventWithParams(const std::string&, const std::map<std::string, std::string>*) override {}
  void SetUserId(const std::string&) override {}
  void SetAge(int32_t) override {}
  void SetGender(Gender) override {}
  void SetDebugLog(bool) override {}
};
