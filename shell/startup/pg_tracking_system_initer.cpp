/*
 * Reads the application ids from a JSON resource on creation; later, as a start-up step, picks one
 * by build state and opens the analytics session under it. Creation must therefore come first, and
 * so must the build state step, whose static is read here. The adapters come from a replaceable
 * factory and are registered before the session starts.
 */
#include "shell/startup/pg_tracking_system_initer.h"

#include <stdexcept>

#include "shell/startup/pg_build_initier.h"
#include "foundation/analytics/tracy.h"
#include "host/log/log.h"
#include "host/resources/resources.h"

using Morvane::Library::Tracy;

void PGTrackingSystemIniter::OnCreate() {
  const auto settings = host::Resources::LoadJson(SettingsResource);
  // Missing settings only warn: the ids keep their values and Initialize still starts a session.
  if (!settings || !settings->is_object()) {
    host::Log::Warning("PGTrackingIniter: no analytics ids in '" + std::string(SettingsResource) + "'");
    return;
  }
  const auto read = [&settings](const char* key, std::string& id) {
    // A key that is absent or holds something other than a string, such as the number 12, leaves
    // the id unchanged without a message.
    if (const auto found = settings->find(key); found != settings->end() && found->is_string()) {
      id = found->get<std::string>();
    }
  };
  read("AppId_DEV", AppId_DEV);
  read("AppId_BETA", AppId_BETA);
  read("AppId_PRODUCTION", AppId_PRODUCTION);
}

const std::string& PGTrackingSystemIniter::AppIdFor(BuildState state) const {
  switch (state) {
    case BuildState::Development:
    case BuildState::DevTrackSimulateProduction:
      return AppId_DEV;
    case BuildState::Beta:
      return AppId_BETA;
    case BuildState::Production:
      return AppId_PRODUCTION;
  }
  // Reached only by a value outside the four cases, for example one cast from an integer.
  throw std::runtime_error("PGTrackingIniter: non so che AppId settare per il Build State " +
                           std::to_string(static_cast<int32_t>(state)) +
                           "\nProbabilmente manca un case allo switch");
}

void PGTrackingSystemIniter::Initialize() {
  // Resolved before Tracy is touched, so an unknown build state throws while the earlier adapters
  // are still registered.
  const std::string& appId = AppIdFor(PGBuildInitier::StateOfBuild);
  Tracy::Initialize();
  // A scene built again in the same process (a restart, a test) starts a new session: the
  // adapters of the earlier one would otherwise write every event again, into its folders.
  Tracy::UnregisterAll();
  for (auto& adapter : makeAdapters()) Tracy::Register(std::move(adapter));
  Tracy::StartSession(appId);
}

std::vector<std::shared_ptr<Morvane::Library::IAnalyticsAdapter>> PGTrackingSystemIniter::DefaultAdapters() {
  return {std::make_shared<Morvane::Library::EngineAnalyticsAdapter>(),
          std::make_shared<Morvane::Library::CrashReportAdapter>()};
}
