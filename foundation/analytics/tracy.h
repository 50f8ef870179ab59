#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/analytics/analytics_adapter.h"

namespace Morvane::Library {

// The single entry for analytics events: forwards sessions and events to every
// registered adapter in the order of registration and writes each event's debug text to
// the logger channel Tracy (or TracyTrig after PrintNextLog). Analytics is best effort:
// an adapter that fails is logged and skipped, and the others still get the event.
class Tracy {
 public:
  static constexpr std::string_view LOG_MSG = "Event: [{0}] \nData: {1}";
  static constexpr std::string_view LOG_W_EXCLUDED_MSG = "Eventx: [{0}] \nData: {1} \n Excluded: {2}";
  static constexpr std::string_view ARGUMENT_EXP_MSG =
      "Il totale dei custom data deve essere multiplo di 2. (E' assunto inoltre che i dati siano a coppie di chiavi e "
      "valori.)";

  enum class LogType { Event = 0, EventWData = 1, EventWDataExcluded = 2 };

  static void Initialize() {}
  // The same adapter object twice is held once.
  static void Register(std::shared_ptr<IAnalyticsAdapter> adapter);
  static void UnregisterAll();
  static size_t AdapterCount();

  static void StartSession(std::string_view appId);
  static void StopSession();
  static void SetUserData(const UserData& data);
  // The next event's debug text goes to TracyTrig instead of Tracy.
  static void PrintNextLog();

  // `data` holds key, value, key, value; an odd length fails with
  // System::ArgumentException(ARGUMENT_EXP_MSG) before anything is written or sent.
  static void Log(std::string_view eventId);
  static void Log(std::string_view eventId, std::span<const std::string_view> data);
  static void Log(std::string_view eventId, std::initializer_list<std::string_view> data) {
    Log(eventId, std::span<const std::string_view>(data.begin(), data.size()));
  }
  static void Log(Analyter excluded, std::string_view eventId, std::span<const std::string_view> data);
  static void Log(Analyter excluded, std::string_view eventId, std::initializer_list<std::string_view> data) {
    Log(excluded, eventId, std::span<const std::string_view>(data.begin(), data.size()));
  }
  static void Log(std::span<const Analyter> excluded, std::string_view eventId, std::span<const std::string_view> data);

  // The last debug text.
  static const std::string& LastLogMessage();

  // Value texts of the event vocabulary.
  static std::string BoolText(bool value) { return value ? "True" : "False"; }
  // General decimal text, up to 7 significant digits.
  static std::string FloatText(float value);
  // Rounded to two decimals, halves to even, as the decimal text of a double.
  static std::string DurationText(double seconds);

 private:
  static void Send(std::span<const Analyter> excluded, std::string_view eventId, std::span<const std::string_view> data);
  static void Print(std::string text);
};

}  // namespace Morvane::Library
