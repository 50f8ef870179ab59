/*
 * Turns event data into key and value tables and hands events and user details to the platform
 * sinks. Each adapter keeps one table, customData, which every event with data overwrites before
 * the sink is called; an event without data passes an empty table instead. The default
 * constructors create a sink on the persistent data path, while the others share the one they are
 * given.
 */
#include "foundation/analytics/analytics_adapter.h"

#include <algorithm>

#include "host/device/application.h"
#include "host/errors/exceptions.h"
#include "platform/analytics/analytics_sinks.h"

namespace Morvane::Library {

// Returns the object itself so that calls can be chained: Add("a", "1").Add("b", "2").Add("a",
// "3") leaves a = 3, then b = 2.
EventData& EventData::Add(std::string name, std::string value) {
  // A repeated name keeps its first place and takes the new value.
  const auto same = std::find_if(eData.begin(), eData.end(), [&](const auto& pair) { return pair.first == name; });
  if (same != eData.end()) {
    same->second = std::move(value);
  } else {
    eData.emplace_back(std::move(name), std::move(value));
  }
  return *this;
}

std::string EventData::ToString() const {
  std::string text;
  for (const auto& [name, value] : eData) text += "\n" + name + " = " + value;
  return text;
}

// Stops at the last full pair, so five texts give two pairs and the fifth is dropped; Tracy
// refuses odd lengths before it gets here. Unlike EventData::Add, a repeated key is an error and
// not an update.
void FillCustomData(platform::AnalyticsPairs& customData, std::span<const std::string_view> data) {
  customData.clear();
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    const auto same = std::find_if(customData.begin(), customData.end(),
                                   [&](const auto& pair) { return pair.first == data[i]; });
    if (same != customData.end()) {
      // The pairs before the repeated key stay in the table, but the adapters fill it before they
      // call the sink, so the event is not sent and the next fill clears the remains.
      throw System::ArgumentException("An item with the same key has already been added. Key: " + std::string(data[i]));
    }
    customData.emplace_back(std::string(data[i]), std::string(data[i + 1]));
  }
}

EngineAnalyticsAdapter::EngineAnalyticsAdapter()
    : EngineAnalyticsAdapter(std::make_shared<platform::EngineAnalyticsSink>(host::Application::PersistentDataPath())) {}

EngineAnalyticsAdapter::EngineAnalyticsAdapter(std::shared_ptr<platform::EngineAnalyticsSink> sink)
    : AnalyticsAdapterBase(Analyter::EngineAnalytics), sink_(std::move(sink)) {}

void EngineAnalyticsAdapter::LogEvent(std::string_view eventId) { sink_->CustomEvent(eventId, {}); }

void EngineAnalyticsAdapter::LogEvent(std::string_view eventId, const EventData& data) {
  customData = data.GetData();
  sink_->CustomEvent(eventId, customData);
}

void EngineAnalyticsAdapter::LogEvent(std::string_view eventId, std::span<const std::string_view> data) {
  FillCustomData(customData, data);
  sink_->CustomEvent(eventId, customData);
}

void EngineAnalyticsAdapter::SetUserId(std::string_view userId) { sink_->SetUserId(userId); }

void EngineAnalyticsAdapter::SetAge(int32_t age) { sink_->SetUserBirthYear(age); }

// A value outside the three named ones matches no case and sends nothing.
void EngineAnalyticsAdapter::SetGender(Gender gender) {
  switch (gender) {
    case Gender::Female: sink_->SetUserGender("female"); break;
    case Gender::Male: sink_->SetUserGender("male"); break;
    case Gender::Unknown: sink_->SetUserGender("unknown"); break;
  }
}

CrashReportAdapter::CrashReportAdapter()
    : CrashReportAdapter(std::make_shared<platform::CrashReporterSink>(host::Application::PersistentDataPath())) {}

// The kind given to the base class is what Tracy compares with an event's excluded list. User id,
// age and gender are not overridden here, so for this adapter they fall to the base class and do
// nothing.
CrashReportAdapter::CrashReportAdapter(std::shared_ptr<platform::CrashReporterSink> sink)
    : AnalyticsAdapterBase(Analyter::CrashReport), sink_(std::move(sink)) {}

void CrashReportAdapter::LogEvent(std::string_view eventId) { sink_->CustomEvent(eventId, {}); }

void CrashReportAdapter::LogEvent(std::string_view eventId, const EventData& data) {
  customData = data.GetData();
  sink_->CustomEvent(eventId, customData);
}

void CrashReportAdapter::LogEvent(std::string_view eventId, std::span<const std::string_view> data) {
  FillCustomData(customData, data);
  sink_->CustomEvent(eventId, customData);
}

}  // namespace Morvane::Library
