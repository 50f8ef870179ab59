#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/analytics/analytics_sinks.h"

namespace platform {
class CrashReporterSink;
class EngineAnalyticsSink;
}  // namespace platform

namespace Morvane::Library {

enum class Analyter : int32_t { EngineAnalytics = 0, CrashReport = 1 };
enum class Gender : int32_t { Female = 0, Male = 1, Unknown = 2 };

// Named text values an event can carry instead of a key, value, key, value array.
class EventData {
 public:
  static constexpr size_t SUPPOSED_MAX_DATA = 10;
  EventData& Add(std::string name, std::string value);
  const platform::AnalyticsPairs& GetData() const { return eData; }
  std::string ToString() const;

 private:
  platform::AnalyticsPairs eData;
};

class UserData {
 public:
  const std::string& GetUserId() const { return userId; }
  int32_t GetAge() const { return age; }
  Gender GetGender() const { return gender; }
  UserData& SetUserId(std::string id) { userId = std::move(id); return *this; }
  UserData& SetAge(int32_t value) { age = value; return *this; }
  UserData& SetGender(Gender value) { gender = value; return *this; }

 private:
  std::string userId;
  int32_t age = 0;
  Gender gender = Gender::Unknown;
};

// One analytics service as Tracy sees it. Data arrays hold key, value, key, value.
class IAnalyticsAdapter {
 public:
  virtual ~IAnalyticsAdapter() = default;
  virtual Analyter GetAnalyter() const = 0;
  virtual void SetAnalyter(Analyter kind) = 0;
  virtual void StartSession() = 0;
  virtual void StopSession() = 0;
  virtual void LogEvent(std::string_view eventId) = 0;
  virtual void LogEvent(std::string_view eventId, const EventData& data) = 0;
  virtual void LogEvent(std::string_view eventId, std::span<const std::string_view> data) = 0;
  virtual void LogTimedEvent(std::string_view eventId) = 0;
  virtual void LogTimedEvent(std::string_view eventId, const EventData& data) = 0;
  virtual void SetUserId(std::string_view userId) = 0;
  virtual void SetAge(int32_t age) = 0;
  virtual void SetGender(Gender gender) = 0;
};

// Every operation does nothing; adapters override what their service supports.
class AnalyticsAdapterBase : public IAnalyticsAdapter {
 public:
  explicit AnalyticsAdapterBase(Analyter kind) : analyter(kind) {}
  Analyter GetAnalyter() const override { return analyter; }
  void SetAnalyter(Analyter kind) override { analyter = kind; }
  bool Equals(Analyter other) const { return analyter == other; }

  void StartSession() override {}
  void StopSession() override {}
  void LogEvent(std::string_view) override {}
  void LogEvent(std::string_view, const EventData&) override {}
  void LogEvent(std::string_view, std::span<const std::string_view>) override {}
  void LogTimedEvent(std::string_view) override {}
  void LogTimedEvent(std::string_view, const EventData&) override {}
  void SetUserId(std::string_view) override {}
  void SetAge(int32_t) override {}
  void SetGender(Gender) override {}

 private:
  Analyter analyter;
};

// Fills an event's table from a key, value array. A key that comes twice fails with
// System::ArgumentException, as the services' own tables do.
void FillCustomData(platform::AnalyticsPairs& customData, std::span<const std::string_view> data);

// The engine's analytics events, user id, birth year and gender.
class EngineAnalyticsAdapter : public AnalyticsAdapterBase {
 public:
  static constexpr size_t SUPPOSED_MAX_DATA = 10;
  // Writes to the platform's engine-analytics sink in the data directory.
  EngineAnalyticsAdapter();
  explicit EngineAnalyticsAdapter(std::shared_ptr<platform::EngineAnalyticsSink> sink);

  void LogEvent(std::string_view eventId) override;
  void LogEvent(std::string_view eventId, const EventData& data) override;
  void LogEvent(std::string_view eventId, std::span<const std::string_view> data) override;
  void SetUserId(std::string_view userId) override;
  void SetAge(int32_t age) override;
  void SetGender(Gender gender) override;

 private:
  std::shared_ptr<platform::EngineAnalyticsSink> sink_;
  platform::AnalyticsPairs customData;
};

// The crash reporter's custom events with attributes.
class CrashReportAdapter : public AnalyticsAdapterBase {
 public:
  static constexpr size_t SUPPOSED_MAX_DATA = 10;
  CrashReportAdapter();
  explicit CrashReportAdapter(std::shared_ptr<platform::CrashReporterSink> sink);

  void LogEvent(std::string_view eventId) override;
  void LogEvent(std::string_view eventId, const EventData& data) override;
  void LogEvent(std::string_view eventId, std::span<const std::string_view> data) override;

 private:
  std::shared_ptr<platform::CrashReporterSink> sink_;
  platform::AnalyticsPairs customData;
};

}  // namespace Morvane::Library
