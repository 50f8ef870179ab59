#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/zones/shockwave_tuning.h"
#include "host/math/rect.h"
#include "host/schedule/scheduler.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

class ShockwaveView;

// The rings a zone sends out on a perfect streak: one every SpawnRate, each growing and
// fading over SingleWaveDuration. The sized series uses the rings under this object
// (children with a ShockwaveView, in order), reused from park to park; a series asks for
// at most as many rings as there are, and runs beyond that start nothing. The pooled
// series takes fresh "ShockWave" rings from the zone pool instead. The tuning is the
// scene's published one, fetched at start; the default look stands in while none is.
class ShockwavesSpawner : public host::Component {
 public:
  static constexpr float SPAWN_RATE = 0.12f;
  static constexpr float SINGLE_WAVE_DURATION = 0.5f;
  static constexpr const char* kPooledRingName = "ShockWave";

  const ShockwaveTuningValues& Tune() const;

  // Starts the series around a picture of visual scale (sizeX, sizeY); returns how long
  // it lasts.
  float SpawnWaves(int32_t wavesQuantity, float sizeX, float sizeY);
  float SpawnWaves(int32_t wavesQuantity, host::Rect initialSize);
  // Stops the series and the rings already spreading; the next series starts from ring 0.
  void BreakAnimation();

  bool IsRunning() const { return _animId.IsScheduled(); }
  int32_t StartedWaves() const { return _waveIndex; }
  // The rings of the sized series, in order. The series itself walks the children rather
  // than this list, so sending rings allocates nothing.
  const std::vector<ShockwaveView*>& Waves();

 protected:
  void OnStart() override;

 private:
  float Duration(int32_t wavesQuantity) const;
  // The repeating job: `runs` runs, the first at once; each run calls `run` with the
  // number of runs done before it.
  void StartJob(int32_t runs, bool pooled);
  void RunWave(int32_t completedRuns);
  // The sized series' rings: children with a ShockwaveView that did not come from the
  // pool. f returns false to stop the walk.
  template <class F>
  void ForEachOwnRing(F&& f);
  ShockwaveView* OwnRing(int32_t index);
  int32_t OwnRingCount();

  host::Ref<ShockwaveTuning> tune;
  // The rings the spawner owned at the last Waves() call, refilled by each call.
  std::vector<ShockwaveView*> waves;
  // The rings the last break stopped, kept only so that a break allocates nothing.
  std::vector<host::Ref<ShockwaveView>> stopping_;
  int32_t _waveIndex = 0;
  host::ScheduledCall _animId;
  bool pooledSeries_ = false;
  float sx_ = 0.0f, sy_ = 0.0f;
  host::Rect initialSize_{};
};
