#include <memory>

#include "app/scene/scene_parts.h"
#include "core/save/save_regions.h"
#include "foundation/store/jdata.h"
#include "host/device/application.h"
#include "host/store/prefs.h"
#include "host/store/region_store.h"

namespace app::scene {
namespace {

// One pair of stores per composed scene; a restart closes the old pair first so the new
// run reads what the old one saved.
struct Stores {
  std::unique_ptr<host::Prefs> prefs;
  std::unique_ptr<host::RegionStore> regions;
};

Stores& Current() {
  static Stores stores;
  return stores;
}

}  // namespace

void OpenStores() {
  CloseStores();
  const std::filesystem::path data = host::Application::PersistentDataPath();
  Stores& stores = Current();
  stores.prefs = std::make_unique<host::Prefs>(data / "prefs.sqlite");
  stores.regions = std::make_unique<host::RegionStore>(data / "regions.sqlite");
  // A prize opened in the regions and the coins paid for it in the preferences land together.
  stores.regions->JournalIn(*stores.prefs);
  Morvane::Persistency::JData::UsePrefs(*stores.prefs);
  SaveRegions::Use(*stores.regions);
}

void CloseStores() {
  Stores& stores = Current();
  if (stores.prefs) stores.prefs->Save();
  if (stores.regions) stores.regions->Save();
  stores.regions.reset();
  stores.prefs.reset();
}

}  // namespace app::scene
