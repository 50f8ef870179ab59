/*
 * Every call loads the same template by its fixed name.
 */
#include "gameplay/zones/parking_zone_resource_loader.h"

#include "host/resources/resources.h"

std::optional<nlohmann::json> ParkingZoneResourceLoader::GetRandomParkingZonePrefab() {
  return host::Resources::LoadJson(ParkingZonePrefabName);
}
