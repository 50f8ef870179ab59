#pragma once

#include <string>
#include <string_view>

#include "host/store/region_store.h"

// The game's password-protected save data: the region store in use and the names and
// password of the region that holds the unlocked characters.
class SaveRegions {
 public:
  static constexpr std::string_view DefaultRegion = "DefaultRegion";
  static constexpr std::string_view UnlockedCharsList = "UnlockedCharsList";

  // The region password is the setting "regionPassword" of the resource
  // settings/SaveRegionSettings; this is that setting's default. It is never logged.
  static constexpr std::string_view DEFAULT_REGION_PASSWORD = "ekmny7je6ppiwa5jw8jk3f29o8csm0e20bqclih";
  static constexpr std::string_view SettingsResource = "settings/SaveRegionSettings";

  // The store in use: one set here, else a store in the application's data folder.
  static host::RegionStore& Store();
  static void Use(host::RegionStore& store);

  static std::string RegionPassword();
};
