/*
 * Listens for new platforms and, by chance, places a pooled coin on the path a set distance
 * further on. Game state changes clear the coins or refresh the chance. Coins are spawned under
 * this object, and ResetSpawner relies on that to find them again.
 */
#include "gameplay/coins/coins_spawner.h"

#include <vector>

#include "characters/unlock/unlock_chars_model.h"
#include "registry/pg_sig.h"
#include "foundation/random/random_util.h"
#include "gameplay/path/path_builder.h"
#include "gameplay/zones/pond_holder.h"
#include "gameplay/zones/platform_spawner_monom.h"
#include "host/scene/scene_object.h"
#include "host/util/random.h"

using Morvane::Library::Random::RandomUtil;

namespace {
// Adding and removing both build the handler here, so the removal matches the subscription.
auto SpawnHandler(CoinsSpawner* spawner) { return host::Event<float>::Handler::Bind<&CoinsSpawner::TrySpawnCoins>(spawner); }
}  // namespace

void CoinsSpawner::OnCreate() {
  if (PondHolder::Istance() != nullptr) _pond = PondHolder::Istance()->ParkingZonePond;
  PlatformSpawnerMonom::NewPlatformOnTheWay.Add(SpawnHandler(this));
  RefreshCoinChance();
  pgSIG::GP().ChangeGPComponentState.AddListener<&CoinsSpawner::MaybeResetSpawner>(this);
}

void CoinsSpawner::OnStart() {
  // Done at start rather than on creation; a count of zero or less skips it and also keeps a
  // negative number out of the cast to size_t.
  if (preloadedCoins > 0) Pond().Preload(kCoinName, static_cast<size_t>(preloadedCoins));
}

void CoinsSpawner::OnDestroy() {
  PlatformSpawnerMonom::NewPlatformOnTheWay.Remove(SpawnHandler(this));
  pgSIG::GP().ChangeGPComponentState.RemoveListener<&CoinsSpawner::MaybeResetSpawner>(this);
}

// Read again at every start, so a money character bought during the run counts from the
// next game on.
void CoinsSpawner::RefreshCoinChance() {
  const UnlockCharsModel* owned = UnlockCharsModel::me();
  // Without an unlock model the character counts as not owned, and the ordinary chance applies.
  const bool money = owned != nullptr && owned->IsCharOpen(static_cast<IDCharacter>(MoneyCharacterId));
  activeChance_ = money ? TheMoneyCharCoinChanceIncrease : CoinChance;
}

ParkingZonePond& CoinsSpawner::Pond() {
  if (!_pond) _pond = PondHolder::Pond();
  return *_pond;
}

void CoinsSpawner::MaybeResetSpawner(GPState state) {
  if (state == GPState::Special_Reset) ResetSpawner();
  if (state == GPState::ToStart) RefreshCoinChance();
}

void CoinsSpawner::TrySpawnCoins(float platDistance) {
  // With the default chance of 0.07, a draw of 0.05 lays a coin and a draw of 0.5 does not.
  if (RandomUtil::Random_01() > activeChance_) return;
  // Both default bounds are 1.75, so a platform at distance 20 puts its coin at 21.75; setting
  // them apart makes the gap vary.
  const float d = host::Random::Shared().Range(DistanceByPlatMetaInf, DistanceByPlatMetaSup);
  SpawnCoin(PathBuilder::me()->GetPointAtDistance(platDistance + d));
}

void CoinsSpawner::SpawnCoin(host::Vec3 position) {
  host::SceneObject& coin = Pond().Spawn(kCoinName, Object());
  // Set after every spawn, since a reused coin may still stand where it was last used.
  coin.GetTransform().SetPosition(position);
}

void CoinsSpawner::ResetSpawner() {
  std::vector<host::SceneObject*> coins;
  // The children are gathered first because despawning may change the child list, and a loop over
  // the live list could then skip coins.
  for (size_t i = 0; i < Object().ChildCount(); ++i) coins.push_back(&Object().Child(i));
  for (host::SceneObject* coin : coins) Pond().Despawn(*coin);
}
