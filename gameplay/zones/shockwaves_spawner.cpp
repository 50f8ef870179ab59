#include "gameplay/zones/shockwaves_spawner.h"

#include <algorithm>
#include <utility>

#include "core/keeper/keeper.h"
#include "gameplay/zones/parking_zone_pond.h"
#include "gameplay/zones/shockwave_view.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"

void ShockwavesSpawner::OnStart() { tune = Morvane::Library::Keeper::Keeper::Get<ShockwaveTuning>(); }

const ShockwaveTuningValues& ShockwavesSpawner::Tune() const {
  static const ShockwaveTuningValues defaults;
  const ShockwaveTuning* published = tune.Get();
  return published != nullptr ? *published : defaults;
}

float ShockwavesSpawner::Duration(int32_t wavesQuantity) const {
  return Tune().SingleWaveDuration + static_cast<float>(wavesQuantity) * Tune().SpawnRate;
}

template <class F>
void ShockwavesSpawner::ForEachOwnRing(F&& f) {
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    ShockwaveView* ring = Object().Child(i).GetComponent<ShockwaveView>();
    if (ring != nullptr && !ring->IsPooled() && !f(*ring)) return;
  }
}

const std::vector<ShockwaveView*>& ShockwavesSpawner::Waves() {
  waves.clear();
  ForEachOwnRing([this](ShockwaveView& ring) {
    waves.push_back(&ring);
    return true;
  });
  return waves;
}

ShockwaveView* ShockwavesSpawner::OwnRing(int32_t index) {
  ShockwaveView* found = nullptr;
  int32_t seen = 0;
  ForEachOwnRing([&](ShockwaveView& ring) {
    if (seen++ == index) found = &ring;
    return found == nullptr;
  });
  return found;
}

int32_t ShockwavesSpawner::OwnRingCount() {
  int32_t count = 0;
  ForEachOwnRing([&count](ShockwaveView&) {
    ++count;
    return true;
  });
  return count;
}

float ShockwavesSpawner::SpawnWaves(int32_t wavesQuantity, float sizeX, float sizeY) {
  sx_ = sizeX * 1.1f;
  sy_ = sizeY * 1.1f;
  const int32_t rings = OwnRingCount();
  StartJob(std::min(wavesQuantity, rings), /*pooled=*/false);
  return Duration(wavesQuantity);
}

float ShockwavesSpawner::SpawnWaves(int32_t wavesQuantity, host::Rect initialSize) {
  // The widened size is what the rings would be drawn around; the pooled rings grow to
  // a fixed scale and do not read it.
  initialSize_ = host::Rect::FromCenter(initialSize.Center(), initialSize.Size() * 1.1f);
  StartJob(wavesQuantity, /*pooled=*/true);
  return Duration(wavesQuantity);
}

void ShockwavesSpawner::StartJob(int32_t runs, bool pooled) {
  // A new series replaces one still running rather than interleaving with it.
  _animId.Kill();
  _waveIndex = 0;
  pooledSeries_ = pooled;
  if (runs <= 0) return;
  host::Scheduler* scheduler = host::Scheduler::TryOf(host::Engine::Current());
  if (scheduler == nullptr) {
    host::Log::Warning("ShockwavesSpawner: no scheduler runs on this engine, so no ring is sent", Object().Name());
    return;
  }
  host::RepeatOptions options;
  options.firstDelay = 0.0f;
  options.interval = Tune().SpawnRate;
  options.count = runs;
  // The first run happens inside Repeat, before the handle is stored; it needs none.
  _animId = scheduler->Repeat(
      options, [this](int completedRuns) { RunWave(completedRuns); }, this,
      [this] {
        _waveIndex = 0;
        _animId = host::ScheduledCall();
      });
}

void ShockwavesSpawner::RunWave(int32_t completedRuns) {
  if (pooledSeries_) {
    ParkingZonePond* pond = ParkingZonePond::me();
    if (pond == nullptr) return;
    host::SceneObject& ring = pond->Spawn(kPooledRingName, Object());
    ring.GetTransform().SetLocalPosition(host::Vec3(0.0f, 0.0f, 0.0f));
    ShockwaveView* view = ring.GetComponent<ShockwaveView>();
    if (view == nullptr) {
      host::Log::Error("ShockwavesSpawner: the pooled ring has no ShockwaveView", ring.Name());
      pond->Despawn(ring);
    } else {
      view->Propagates(initialSize_, _waveIndex);
    }
  } else {
    ShockwaveView* ring = OwnRing(completedRuns);
    if (ring == nullptr) return;
    ring->GetTransform().SetLocalScale(host::Vec3(1.0f, 1.0f, 1.0f));
    ring->Propagates(sx_, sy_, _waveIndex);
  }
  ++_waveIndex;
}

void ShockwavesSpawner::BreakAnimation() {
  _animId.Kill();
  _animId = host::ScheduledCall();
  _waveIndex = 0;
  // Rings already spreading stop too, so a zone back in its pool carries none along to
  // its next use, the last child first. Stopping a pooled ring sends it back to the pool,
  // and what that wakes may take other rings or this spawner along: the rings are held by
  // handle before the first stops, in storage kept for the next break (a break reached
  // from a stop takes an empty list of its own).
  const host::Scene::WalkScope walk(GetScene());
  const host::Ref<ShockwavesSpawner> self(this);
  std::vector<host::Ref<ShockwaveView>> stopping = std::exchange(stopping_, {});
  stopping.clear();
  for (size_t i = Object().ChildCount(); i-- > 0;) {
    if (ShockwaveView* ring = Object().Child(i).GetComponent<ShockwaveView>()) stopping.emplace_back(ring);
  }
  for (const host::Ref<ShockwaveView>& ring : stopping) {
    if (!self) return;
    if (ShockwaveView* live = ring.Get()) live->Stop();
  }
  if (self) stopping_ = std::move(stopping);
}
