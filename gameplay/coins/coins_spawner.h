#pragma once

#include "registry/types/gp_state.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

class ParkingZonePond;

// Lays a coin a little beyond some of the new zones, on the same curve the character walks.
class CoinsSpawner : public host::Component {
 public:
  static constexpr int32_t MoneyCharacterId = 9001;

  float CoinChance = 0.07f;
  float TheMoneyCharCoinChanceIncrease = 0.14f;
  float DistanceByPlatMetaInf = 1.75f;
  float DistanceByPlatMetaSup = 1.75f;
  // Coins the pool builds before the first game, for the few that lie ahead at once.
  int preloadedCoins = 3;
  static constexpr const char* kCoinName = "CoinInGp";

  void TrySpawnCoins(float platDistance);
  void SpawnCoin(host::Vec3 position);
  void ResetSpawner();
  // The chance in use: the money character's once it is owned.
  float ActiveCoinChance() const { return activeChance_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void MaybeResetSpawner(GPState state);
  // The holder's pool, taken when created, or looked up at first use without a holder.
  ParkingZonePond& Pond();
  void RefreshCoinChance();

  float activeChance_ = 0.07f;
  host::Ref<ParkingZonePond> _pond;
};
