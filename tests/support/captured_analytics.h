#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/analytics/tracy.h"

namespace test_support {

// One event as the analytics front handed it on: its id and its key, value pairs in the
// order the caller gave them.
struct AnalyticsEvent {
  std::string id;
  std::vector<std::pair<std::string, std::string>> pairs;
};

// Registers itself with the analytics front for its lifetime (header only: it needs the
// foundation layer, which the support library does not link). Register it after the
// game's start-up, which replaces every adapter.
class CapturedAnalytics {
 public:
  CapturedAnalytics() : adapter_(std::make_shared<Adapter>()) { Morvane::Library::Tracy::Register(adapter_); }
  ~CapturedAnalytics() { Morvane::Library::Tracy::UnregisterAll(); }
  CapturedAnalytics(const CapturedAnalytics&) = delete;
  CapturedAnalytics& operator=(const CapturedAnalytics&) = delete;

  const std::vector<AnalyticsEvent>& Events() const { return adapter_->events; }
  std::vector<AnalyticsEvent> Named(std::string_view id) const {
    std::vector<AnalyticsEvent> found;
    for (const AnalyticsEvent& event : adapter_->events) {
      if (event.id == id) found.push_back(event);
    }
    return found;
  }
  void Clear() { adapter_->events.clear(); }

 private:
  struct Adapter : Morvane::Library::AnalyticsAdapterBase {
    Adapter() : AnalyticsAdapterBase(Morvane::Library::Analyter::EngineAnalytics) {}
    void LogEvent(std::string_view eventId) override { events.push_back({std::string(eventId), {}}); }
    void LogEvent(std::string_view eventId, std::span<const std::string_view> data) override {
      AnalyticsEvent event{std::string(eventId), {}};
      for (size_t i = 0; i + 1 < data.size(); i += 2) event.pairs.emplace_back(data[i], data[i + 1]);
      events.push_back(std::move(event));
    }
    std::vector<AnalyticsEvent> events;
  };

  std::shared_ptr<Adapter> adapter_;
};

}  // namespace test_support
