/*
 * Runs the queue of zones ahead of the character from game signals. A Started event places the
 * first two zones; each park that is not Missed pops the front zone, refreshes the ones left and
 * spawns a replacement further along the path. _lastDistance is where the newest zone was placed
 * and _nextPlatDistance the gap to the next, so a change of spacing affects only zones not yet
 * spawned. Starting and parking both end by publishing the queue's front as the current zone.
 */
#include "gameplay/zones/platform_spawner_monom.h"

#include <algorithm>

#include "registry/pg_sig.h"
#include "foundation/constants/game_constants.h"
#include "foundation/math/gmath.h"
#include "gameplay/character/char_model.h"
#include "gameplay/path/path_builder.h"
#include "gameplay/speed/game_speed_director.h"
#include "gameplay/zones/parking_zone_model.h"
#include "gameplay/zones/parking_zone_monos.h"
#include "gameplay/zones/parking_zone_pond.h"
#include "host/util/random.h"

using Morvane::Library::Math::GMath;

void PlatformSpawnerMonom::OnCreate() {
  _parkingQueue.reserve(8);
  pgSIG::Char().CharParked.AddListener<&PlatformSpawnerMonom::OnCharParkedMediator>(this);
  pgSIG::GP().ChangeGPComponentState.AddListener<&PlatformSpawnerMonom::ChangeState>(this);
  pgSIG::GP().GameLost.AddListener<&PlatformSpawnerMonom::OnGameOver>(this);
  pgSIG::Char().CharBeganGrowing.AddListener<&PlatformSpawnerMonom::OnCharGrow>(this);
  pgSIG::Char().CharEventHappened.AddListener<&PlatformSpawnerMonom::OnCharEventHappened>(this);
}

void PlatformSpawnerMonom::OnStart() {
  if (preloadedZones > 0) ParkingZonePond::me()->Preload(kZoneName, static_cast<size_t>(preloadedZones));
}

void PlatformSpawnerMonom::OnDestroy() {
  pgSIG::Char().CharParked.RemoveListener<&PlatformSpawnerMonom::OnCharParkedMediator>(this);
  pgSIG::GP().ChangeGPComponentState.RemoveListener<&PlatformSpawnerMonom::ChangeState>(this);
  pgSIG::GP().GameLost.RemoveListener<&PlatformSpawnerMonom::OnGameOver>(this);
  pgSIG::Char().CharBeganGrowing.RemoveListener<&PlatformSpawnerMonom::OnCharGrow>(this);
  pgSIG::Char().CharEventHappened.RemoveListener<&PlatformSpawnerMonom::OnCharEventHappened>(this);
}

void PlatformSpawnerMonom::OnCharEventHappened(CharEvent charEvent) {
  if (charEvent == CharEvent::Started) StartSpawning();
}

void PlatformSpawnerMonom::OnCharParkedMediator(ParkingInfoTO info) {
  if (info.ParkingMode != ParkingMode::Missed) OnCharParked(info);
}

void PlatformSpawnerMonom::OnCharGrow() {
  // The queue is left alone here; the flag waits for the next park, which then replaces one more
  // zone than usual.
  _blowAwayPlatTrigger = true;
  calculateMaxSizeDistance();
  calculateNextPlatDistance();
}

void PlatformSpawnerMonom::OnGameOver(GameOverType /*type*/) {
  // The zones stay queued and keep their places; only ResetSpawner empties the queue.
  for (const auto& zone : _parkingQueue) {
    if (zone) zone->DisableCollider();
  }
}

void PlatformSpawnerMonom::ChangeState(GPState state) {
  if (state == GPState::Special_Reset) ResetSpawner();
}

// Maps the character's height onto the range between the two size distances, so both must be set
// before this runs. Without a logic sizer the character counts as full size.
void PlatformSpawnerMonom::calculateNextPlatDistance() {
  const SizerView* logic = CharModel::me()->LogicCharSizer();
  const float height = logic != nullptr ? logic->Height() : GameConstants::CHAR_MAX_SIZE.y;
  _nextPlatDistance = GMath::IntervalMapping(height, GameConstants::CHAR_MIN_SIZE.y, GameConstants::CHAR_MAX_SIZE.y,
                                             _minSizeDistance, _maxSizeDistance);
}

void PlatformSpawnerMonom::calculateMaxSizeDistance() {
  _maxSizeDistance = host::Random::Shared().Range(maxSizeMetaInf, maxSizeMetaSup);
}

// With the default bounds this gives 3.3 at speed 0 and 3.8 at speed 1.
void PlatformSpawnerMonom::calculateMinSizeDistance() {
  _minSizeDistance = GMath::IntervalMapping(GameSpeedDirector::SpeedPerc(), 0.0f, 1.0f, minSizeMetaInf, minSizeMetaSup);
}

void PlatformSpawnerMonom::StartSpawning() {
  _lastDistance = initialSpawningDistance;
  _blowAwayPlatTrigger = false;
  calculateMaxSizeDistance();
  calculateMinSizeDistance();
  calculateNextPlatDistance();
  // spawnNextPlatform adds the gap before it places a zone, so one gap is taken off first. With a
  // start of 20 and a gap of 4 this leaves 16, and the two zones land at 20 and 24.
  _lastDistance = std::max(0.0f, _lastDistance - _nextPlatDistance);
  spawnNextPlatform();
  spawnNextPlatform();
  PublishCurrentZone();
}

void PlatformSpawnerMonom::spawnNextPlatform() {
  _lastDistance += _nextPlatDistance;
  const host::Vec3 p = PathBuilder::me()->GetPointAtDistance(_lastDistance);
  host::SceneObject& copy = ParkingZonePond::me()->Spawn(kZoneName, Object());
  ParkingZoneMonos* found = copy.GetComponent<ParkingZoneMonos>();
  ParkingZoneMonos& zone = found != nullptr ? *found : copy.AddComponent<ParkingZoneMonos>();
  zone.OnSpawned();
  zone.GetTransform().SetLocalScale(host::Vec3(1, 1, 1));
  zone.SetPosition(p);
  zone.Initialize();
  _parkingQueue.emplace_back(&zone);
  NewPlatformOnTheWay.Raise(_lastDistance);
  ParkingZoneModel::me()->InvokeNewParkZoneEvent(zone.GetRectangle());
}

ParkingZoneMonos* PlatformSpawnerMonom::PopHead() {
  while (!_parkingQueue.empty()) {
    ParkingZoneMonos* head = _parkingQueue.front().Get();
    // The entry goes before its reference is tested, so zones destroyed elsewhere are dropped on
    // the way and nullptr means the queue is empty.
    _parkingQueue.erase(_parkingQueue.begin());
    if (head != nullptr) return head;
  }
  return nullptr;
}

void PlatformSpawnerMonom::OnCharParked(const ParkingInfoTO& info) {
  // The parked zone leaves the queue first, so the loop below adjusts only the zones still ahead.
  if (ParkingZoneMonos* parked = PopHead()) parked->OnCharParked(info);
  for (const auto& zone : _parkingQueue) {
    if (!zone) continue;
    zone->MatchCharSize();
    zone->AdjustPosition();
  }
  if (info.ParkingMode == ParkingMode::Good) {
    calculateMinSizeDistance();
    calculateNextPlatDistance();
  }
  spawnNextPlatform();
  // After a growth the next zone is dropped too and a second one spawned, which keeps the count.
  // From A, B the park pops A and adds C, then B is blown away and D added, leaving C, D.
  if (_blowAwayPlatTrigger) {
    _blowAwayPlatTrigger = false;
    if (ParkingZoneMonos* next = PopHead()) next->BlowAway();
    spawnNextPlatform();
  }
  PublishCurrentZone();
}

void PlatformSpawnerMonom::ResetSpawner() {
  while (ParkingZoneMonos* zone = PopHead()) zone->DestroyImmediately();
  ParkingZoneModel::me()->SetCurrentParkingZone(nullptr);
}

void PlatformSpawnerMonom::PublishCurrentZone() {
  ParkingZoneModel::me()->SetCurrentParkingZone(_parkingQueue.empty() ? nullptr : _parkingQueue.front().Get());
}
