/*
 * Decides which region store the save data uses and reads the password of its region. Use and
 * Store share one function-local state: a store given to Use wins, otherwise Store makes its own
 * on first need and keeps it.
 */
#include "core/save/save_regions.h"

#include <memory>

#include "host/device/application.h"
#include "host/resources/resources.h"

namespace {

struct StoreInUse {
  host::RegionStore* given = nullptr;
  std::unique_ptr<host::RegionStore> own;
};

StoreInUse& State() {
  static StoreInUse state;
  return state;
}

}  // namespace

host::RegionStore& SaveRegions::Store() {
  StoreInUse& state = State();
  if (state.given != nullptr) return *state.given;
  if (!state.own) {
    state.own = std::make_unique<host::RegionStore>(host::Application::PersistentDataPath() / "regions.db");
  }
  return *state.own;
}

// Only the address is kept, so the caller must keep the store alive while it is in use.
void SaveRegions::Use(host::RegionStore& store) { State().given = &store; }

std::string SaveRegions::RegionPassword() {
  // Without the settings resource the default holds; its absence is not worth a warning.
  if (!host::Resources::Exists(SettingsResource)) return std::string(DEFAULT_REGION_PASSWORD);
  const auto settings = host::Resources::LoadJson(SettingsResource);
  if (settings && settings->is_object()) {
    const auto it = settings->find("regionPassword");
    // A missing, non-string or empty setting falls through to the default.
    if (it != settings->end() && it->is_string() && !it->get<std::string>().empty()) {
      return it->get<std::string>();
    }
  }
  return std::string(DEFAULT_REGION_PASSWORD);
}
