#pragma once

#include <optional>

#include <nlohmann/json.hpp>

// The authored zone template in the application's resources. The spawner itself takes its
// zones from the pool; this is for tools and scenes that build a zone from the template.
class ParkingZoneResourceLoader {
 public:
  static constexpr const char* ParkingZonePrefabName = "ParkingZonesRES/ParkingZone_D";

  // Nothing (and a logged warning) when the build carries no such template.
  static std::optional<nlohmann::json> GetRandomParkingZonePrefab();
};
