/*
 * Sends each analytics event to the registered adapters and keeps its debug text. An event with
 * data passes through the pair check, then the text is stored and logged, and only then do the
 * adapters get it, so a refused event leaves no trace. All static methods share one State, reached
 * through S(), which has no lock. Each adapter call runs inside Guarded, so one failure does not
 * stop the rest.
 */
#include "foundation/analytics/tracy.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>

#include "host/errors/exceptions.h"
#include "foundation/helpers/string_builder_extensions.h"
#include "foundation/log/jlog.h"
#include "host/log/log.h"

namespace Morvane::Library {

namespace {

struct State {
  std::vector<std::shared_ptr<IAnalyticsAdapter>> adapters;
  bool printTrigger = false;
  std::string logMsg;
};

// Built on the first call, so an adapter can be registered even while other static objects are
// still being set up.
State& S() {
  static State state;
  return state;
}

void CheckPairs(std::span<const std::string_view> data) {
  if (data.size() % 2 != 0) throw System::ArgumentException(std::string(Tracy::ARGUMENT_EXP_MSG));
}

// Every pair opens with a line break, so {"Score", "12"} gives "\nScore = 12" and the data starts
// below the "Data:" label.
std::string PairsText(std::span<const std::string_view> data) {
  std::string text;
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    text += '\n';
    text += data[i];
    text += " = ";
    text += data[i + 1];
  }
  return text;
}

std::string_view AnalyterName(Analyter kind) {
  return kind == Analyter::EngineAnalytics ? "EngineAnalytics" : kind == Analyter::CrashReport ? "CrashReport" : "";
}

// Names are parted by commas and closed with a full stop, as in "EngineAnalytics, CrashReport.";
// an empty list gives an empty text.
std::string ExcludedText(std::span<const Analyter> excluded) {
  std::string text;
  for (size_t i = 0; i < excluded.size(); ++i) {
    text += AnalyterName(excluded[i]);
    text += i + 1 < excluded.size() ? ", " : ".";
  }
  return text;
}

// LOG_MSG has only {0} and {1}, so its caller leaves c empty; LOG_W_EXCLUDED_MSG uses c for {2}.
std::string Fill(std::string_view format, std::string_view a, std::string_view b, std::string_view c = {}) {
  return Extensions::ExtensionsStringBuilder::SafeFormat(format, {a, b, c});
}

// Runs one adapter call; a failing adapter is reported and the loop goes on.
template <class Call>
void Guarded(IAnalyticsAdapter& adapter, std::string_view what, Call call) {
  // Only exceptions derived from std::exception are held back; anything else thrown ends the walk
  // and reaches the caller.
  try {
    call(adapter);
  } catch (const std::exception& e) {
    host::Log::Error("Tracy: the " + std::string(AnalyterName(adapter.GetAnalyter())) + " adapter failed on " +
                     std::string(what) + ": " + e.what());
  }
}

template <class Call>
void ForEachAdapter(std::string_view what, Call call) {
  // A copy, so that an adapter registering another one does not disturb the walk.
  const auto adapters = S().adapters;
  // The copied list shares ownership, so an adapter also stays alive if UnregisterAll runs during
  // the walk. Dereferencing needs no check because Register turns null away.
  for (const auto& adapter : adapters) Guarded(*adapter, what, call);
}

}  // namespace

void Tracy::Register(std::shared_ptr<IAnalyticsAdapter> adapter) {
  if (!adapter) return;
  auto& adapters = S().adapters;
  // Compares pointers, not kinds: two separate adapters of the same Analyter are both kept and
  // both get each event.
  if (std::find(adapters.begin(), adapters.end(), adapter) == adapters.end()) adapters.push_back(std::move(adapter));
}

void Tracy::UnregisterAll() { S().adapters.clear(); }

size_t Tracy::AdapterCount() { return S().adapters.size(); }

void Tracy::StartSession(std::string_view appId) {
  // Both calls share one guard, so an adapter whose StartSession throws does not get the appId
  // event either. That event goes straight to the adapters and leaves LastLogMessage as it was.
  ForEachAdapter(appId, [&](IAnalyticsAdapter& adapter) {
    adapter.StartSession();
    adapter.LogEvent(appId);
  });
}

void Tracy::StopSession() {
  ForEachAdapter("StopSession", [](IAnalyticsAdapter& adapter) { adapter.StopSession(); });
}

void Tracy::SetUserData(const UserData& data) {
  ForEachAdapter("SetUserData", [&](IAnalyticsAdapter& adapter) {
    adapter.SetUserId(data.GetUserId());
    adapter.SetAge(data.GetAge());
    adapter.SetGender(data.GetGender());
  });
}

void Tracy::PrintNextLog() { S().printTrigger = true; }

const std::string& Tracy::LastLogMessage() { return S().logMsg; }

void Tracy::Print(std::string text) {
  State& state = S();
  // Stored before logging, so LastLogMessage gives this text whatever the logger does with it.
  state.logMsg = std::move(text);
  const auto message = [&] { return state.logMsg; };
  if (state.printTrigger) {
    // Cleared before the call, so one PrintNextLog diverts exactly one text.
    state.printTrigger = false;
    JLog::TracyTrig(message, JLogType::Normal, false);
  } else {
    JLog::Tracy(message, JLogType::Normal, false);
  }
}

void Tracy::Log(std::string_view eventId) {
  Print("Event: " + std::string(eventId));
  ForEachAdapter(eventId, [&](IAnalyticsAdapter& adapter) { adapter.LogEvent(eventId); });
}

void Tracy::Log(std::string_view eventId, std::span<const std::string_view> data) {
  CheckPairs(data);
  Print(Fill(LOG_MSG, eventId, PairsText(data)));
  // The empty exclusion list lets the event through to every adapter.
  Send({}, eventId, data);
}

void Tracy::Log(Analyter excluded, std::string_view eventId, std::span<const std::string_view> data) {
  // The span points at this call's own parameter, so it must not be kept beyond the call.
  Log(std::span<const Analyter>(&excluded, 1), eventId, data);
}

void Tracy::Log(std::span<const Analyter> excluded, std::string_view eventId, std::span<const std::string_view> data) {
  CheckPairs(data);
  Print(Fill(LOG_W_EXCLUDED_MSG, eventId, PairsText(data), ExcludedText(excluded)));
  Send(excluded, eventId, data);
}

void Tracy::Send(std::span<const Analyter> excluded, std::string_view eventId, std::span<const std::string_view> data) {
  ForEachAdapter(eventId, [&](IAnalyticsAdapter& adapter) {
    // Leaves only this adapter's turn; the walk goes on with the next one.
    if (std::find(excluded.begin(), excluded.end(), adapter.GetAnalyter()) != excluded.end()) return;
    adapter.LogEvent(eventId, data);
  });
}

std::string Tracy::FloatText(float value) {
  char text[32];
  // Drops trailing zeros and turns to an exponent for large values: 0.5 gives "0.5" and 12345678
  // gives "1.234568E+07".
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
  return text;
}

std::string Tracy::DurationText(double seconds) {
  // Under the default rounding mode 0.125 becomes 12.5, then 12, then 0.12, while 0.375 becomes
  // 37.5, then 38, then 0.38.
  const double rounded = std::nearbyint(seconds * 100.0) / 100.0;
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, rounded);
  // to_chars writes no closing zero, so the end comes from result.ptr. It gives the shortest text,
  // so 3.0 becomes "3" without decimals.
  return std::string(text, result.ptr);
}

}  // namespace Morvane::Library
