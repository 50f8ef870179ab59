#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/log/jlog_settings.h"

enum class JLogType : int32_t { Normal = 0, Warning = 1, Error = 2 };

// A message is a function that returns its text, so that a message whose channel is off
// costs two flag tests and no formatting. It refers to the caller's callable, which only
// has to live for the duration of the logging call.
class JLogMessage {
 public:
  template <class F>
    requires(std::is_invocable_r_v<std::string, const F&> && !std::is_same_v<std::decay_t<F>, JLogMessage>)
  JLogMessage(const F& message)  // NOLINT(google-explicit-constructor): callers pass lambdas
      : target_(&message), call_([](const void* target) -> std::string { return (*static_cast<const F*>(target))(); }) {}

  std::string operator()() const { return call_(target_); }

 private:
  const void* target_;
  std::string (*call_)(const void*);
};

// The game's channel logger: one switchable channel per area, written to the host's log
// as "{channel}: {message}". A forced call writes whatever the settings say.
class JLog {
 public:
#define VEMTO_JLOG_CHANNEL(name)                                                                  \
  static void name(JLogMessage message) { Write(#name, &JLogSettings::name, message, JLogType::Normal, false); } \
  static void name(JLogMessage message, JLogType logType) { Write(#name, &JLogSettings::name, message, logType, false); } \
  static void name(JLogMessage message, bool force) { Write(#name, &JLogSettings::name, message, JLogType::Normal, force); } \
  static void name(JLogMessage message, JLogType logType, bool forceLog) {                       \
    Write(#name, &JLogSettings::name, message, logType, forceLog);                                \
  }
  VEMTO_JLOG_CHANNELS(VEMTO_JLOG_CHANNEL)
#undef VEMTO_JLOG_CHANNEL

  // The held settings, loaded on first need. A missing resource means every channel is
  // off. Changing the returned flags takes effect at the next call.
  static JLogSettings& Settings();
  // Replaces the held settings (tests, developer tools).
  static void SetSettings(const JLogSettings& settings);
  // Forgets the held settings so that the next call loads the resource again.
  static void ResetSettings();

  static void ActualLog(std::string_view prefix, JLogMessage message, JLogType logType);

 private:
  static void Write(std::string_view channel, bool JLogSettings::*flag, JLogMessage message, JLogType logType,
                    bool forceLog);
};
