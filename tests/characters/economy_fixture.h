#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "characters/unlock/unlock_chars_model.h"
#include "core/save/save_regions.h"
#include "foundation/store/jdata.h"
#include "host/engine/engine.h"
#include "host/schedule/scheduler.h"
#include "host/store/prefs.h"
#include "host/store/region_store.h"
#include "host/util/random.h"

// A fresh scene with an in-memory preferences store and save region, and the ownership
// model loaded from it.
class EconomyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Morvane::Persistency::JData::UsePrefs(prefs);
    region.CreateRegion(SaveRegions::DefaultRegion, "test password", true);
    SaveRegions::Use(region);
    host::Random::Shared().Seed(1234);
    UnlockCharsModel::me()->Load();
  }

  std::vector<int32_t> StoredOpenList() {
    return region.GetIntList(SaveRegions::UnlockedCharsList, SaveRegions::DefaultRegion).value_or(std::vector<int32_t>{});
  }

  // Opens the first `count` locked characters of the catalogue, in enumeration order.
  void OpenLockedChars(size_t count) {
    UnlockCharsModel& ownership = *UnlockCharsModel::me();
    const std::vector<IDCharacter> locked = ownership.Get_LockedChars_list();
    for (size_t i = 0; i < count && i < locked.size(); ++i) ownership.UnlockChar(locked[i]);
  }

  host::Prefs prefs = host::Prefs::InMemory();
  host::RegionStore region = host::RegionStore::InMemory();
  host::Engine engine;
  host::Scheduler scheduler{engine};
};
