#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "registry/types/build_state.h"
#include "core/initers/i_initer.h"
#include "foundation/analytics/analytics_adapter.h"
#include "host/scene/component.h"

// The analytics step: registers the adapters and starts the analytics session under the
// application id of the run's build state.
class PGTrackingSystemIniter : public host::Component, public IStartupStep {
 public:
  using AdapterFactory = std::function<std::vector<std::shared_ptr<Morvane::Library::IAnalyticsAdapter>>()>;

  // The application ids come from this setting when the initialiser is created, so a build
  // carries its own ids without a change of code; an id the setting lacks stays empty.
  static constexpr std::string_view SettingsResource = "settings/AnalyticsIds";

  std::string AppId_DEV;
  std::string AppId_BETA;
  std::string AppId_PRODUCTION;
  // The engine-analytics adapter, then the crash-reporter events adapter.
  AdapterFactory makeAdapters = DefaultAdapters;

  // Fails with std::runtime_error for a build state outside the four known ones.
  void Initialize() override;
  StartupStep Step() const override { return StartupStep::Analytics; }

  const std::string& AppIdFor(BuildState state) const;

 protected:
  void OnCreate() override;

 private:
  static std::vector<std::shared_ptr<Morvane::Library::IAnalyticsAdapter>> DefaultAdapters();
};
