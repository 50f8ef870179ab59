#pragma once

#include "core/singletons/mono_strange.h"
#include "foundation/sound/volume_state.h"

namespace Morvane::Library::SoundSystem {

// Persists the on/off state of effects (key 1008) and music (key 1009): loads both at
// start-up (default On), applies them, then saves every later change at once.
class SoundsVolumeStateStorerMonos : public MonoStrange {
 public:
  void InitSoundsVolumeState();

 protected:
  void OnDestroy() override;

 private:
  void FxStateChanged(VolumeState state);
  void BgmStateChanged(VolumeState state);
  bool subscribed_ = false;
};

}  // namespace Morvane::Library::SoundSystem
