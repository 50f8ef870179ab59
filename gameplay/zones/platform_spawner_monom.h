#pragma once

#include <vector>

#include "registry/types/char_event.h"
#include "registry/types/game_over_type.h"
#include "registry/types/gp_state.h"
#include "registry/types/parking_info_to.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/util/event.h"

#include "gameplay/zones/parking_zone_monos.h"

// Keeps two zones ahead of the character, spaced by its height and the game's speed, and
// moves them on after every good or perfect park.
class PlatformSpawnerMonom : public host::Component {
 public:
  static constexpr const char* kZoneName = "ParkingZone_E";
  // Every spawned zone's chain distance; the coins listen.
  static inline host::Event<float> NewPlatformOnTheWay;

  float initialSpawningDistance = 20.0f;
  float maxSizeMetaInf = 4.15f;
  float maxSizeMetaSup = 4.35f;
  float minSizeMetaInf = 3.3f;
  float minSizeMetaSup = 3.8f;
  // Zones the pool builds before the first game: the two queued, the parked ones still
  // showing their effects and a blown-away one, at the fastest pace of parks.
  int preloadedZones = 8;

  void StartSpawning();
  void ResetSpawner();
  void calculateNextPlatDistance();
  void calculateMaxSizeDistance();
  void calculateMinSizeDistance();

  float LastDistance() const { return _lastDistance; }
  float NextPlatDistance() const { return _nextPlatDistance; }
  size_t QueuedCount() const { return _parkingQueue.size(); }
  ParkingZoneMonos* Queued(size_t index) const { return _parkingQueue.at(index).Get(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnCharEventHappened(CharEvent charEvent);
  void OnCharParkedMediator(ParkingInfoTO info);
  void OnCharParked(const ParkingInfoTO& info);
  void OnCharGrow();
  void OnGameOver(GameOverType type);
  void ChangeState(GPState state);
  void spawnNextPlatform();
  ParkingZoneMonos* PopHead();
  void PublishCurrentZone();

  float _lastDistance = 0.0f;
  float _nextPlatDistance = 0.0f;
  float _maxSizeDistance = 0.0f;
  float _minSizeDistance = 0.0f;
  std::vector<host::Ref<ParkingZoneMonos>> _parkingQueue;  // nearest first; a handful at most
  bool _blowAwayPlatTrigger = false;
};
